#include "core/archive/ArchiveHandler.h"
#include "core/exception/CoreException.h"
#include "fuzz/support/FuzzEnvironment.h"
#include "fuzz/support/FuzzInput.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

using namespace BramoInstaller;

namespace {

const QByteArray sentinelContent = QByteArrayLiteral("must stay as it is\n");

[[noreturn]] void Escaped(const QString& what)
{
    std::fprintf(stderr, "extraction escaped its destination: %s\n", qPrintable(what));
    std::abort();
}

QString Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::abort();
    }
    return path;
}

bool Inside(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// Nothing but the archive, the sentinel and the destination may stand in the run folder; the sentinel
// keeps its bytes; every link inside the destination stays inside it, and no file in it shares its data
// with a file elsewhere.
void CheckNothingEscaped(const QString& run, const QString& destination)
{
    const QStringList names =
        QDir(run).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (name != QLatin1String("archive") && name != QLatin1String("sentinel") &&
            name != QLatin1String("destination")) {
            Escaped(run + QLatin1Char('/') + name);
        }
    }
    QFile sentinel(run + QStringLiteral("/sentinel"));
    if (!sentinel.open(QIODevice::ReadOnly) || sentinel.readAll() != sentinelContent) {
        Escaped(QStringLiteral("the sentinel beside the destination changed"));
    }
    const QString root = QFileInfo(destination).canonicalFilePath();
    if (root.isEmpty()) {
        return;
    }
    QHash<quint64, int> linksInside;
    QHash<quint64, nlink_t> linkCounts;
    QDirIterator it(destination, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        if (info.isSymLink()) {
            const QString target = info.canonicalFilePath();
            if (!target.isEmpty() && !Inside(target, root)) {
                Escaped(path + QStringLiteral(" -> ") + target);
            }
            continue;
        }
        struct stat status;
        if (lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode)) {
            linksInside[status.st_ino] += 1;
            linkCounts[status.st_ino] = status.st_nlink;
        }
    }
    for (auto count = linksInside.cbegin(); count != linksInside.cend(); ++count) {
        if (static_cast<nlink_t>(count.value()) < linkCounts.value(count.key())) {
            Escaped(QStringLiteral("a hard link to a file outside the destination"));
        }
    }
}

} // namespace

// The archive handler over bytes of any archive or compressed format: extracted into a destination in a
// scratch folder that must hold nothing else afterwards, rolled back, listed, sized, and decompressed from
// memory into memory and into a file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString run = Fuzz::FuzzEnvironment::ScratchFolder() + QStringLiteral("/run");
    QDir(run).removeRecursively();
    if (!QDir().mkpath(run)) {
        std::abort();
    }
    const QByteArray bytes = Fuzz::InputBytes(data, size);
    const QString archive = Write(run + QStringLiteral("/archive"), bytes);
    Write(run + QStringLiteral("/sentinel"), sentinelContent);
    const QString destination = run + QStringLiteral("/destination");

    Core::Archive::ArchiveHandler handler;
    handler.Extract(archive, destination);
    CheckNothingEscaped(run, destination);
    handler.Rollback();
    CheckNothingEscaped(run, destination);

    handler.ReadContent(archive);
    handler.GetFilesList();
    try {
        handler.GetUncompressedSize(archive);
    } catch (const Core::CoreException&) {
    }

    handler.SetMemoryLimit(qint64(64) * 1024 * 1024);
    handler.ExtractToMemory(bytes);
    handler.GetMemoryContent();
    handler.ExtractToFS(bytes, destination + QStringLiteral("/unpacked"));
    CheckNothingEscaped(run, destination);
    return 0;
}
