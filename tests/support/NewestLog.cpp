#include "tests/support/NewestLog.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>

namespace BramoInstaller::TestSupport {

namespace {

bool Contains(const QString& path, const QString& text)
{
    QFile file(path);
    return text.isEmpty() ||
           (file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(text));
}

QString NewestMatching(const QString& folder, const std::function<bool(const QString&)>& nameMatches,
                       const QString& containing)
{
    QString newest;
    QDateTime newestTime;
    QDirIterator it(folder, QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!it.fileInfo().isFile() || !nameMatches(it.fileName())) {
            continue;
        }
        const QDateTime modified = it.fileInfo().lastModified();
        if ((newest.isEmpty() || modified > newestTime) && Contains(path, containing)) {
            newest = path;
            newestTime = modified;
        }
    }
    return newest;
}

QString TextOf(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString NewestLogPath(const QString& folder, const QString& prefix, const QString& containing)
{
    return NewestMatching(
        folder,
        [&prefix](const QString& name) {
            return name.startsWith(prefix) && name.endsWith(QStringLiteral(".log"));
        },
        containing);
}

QString NewestLogText(const QString& folder, const QString& prefix, const QString& containing)
{
    return TextOf(NewestLogPath(folder, prefix, containing));
}

QString NewestMainLogPath(const QString& folder, const QString& program)
{
    // The main log's name is the program's and then the run's time, "yyyy.MM.dd.hh.mm.ss...".
    const QRegularExpression mainLog(QStringLiteral("\\A") + QRegularExpression::escape(program) +
                                     QStringLiteral("\\.\\d{4}\\.\\d{2}\\.\\d{2}\\.[0-9.]+\\.log\\z"));
    return NewestMatching(
        folder, [&mainLog](const QString& name) { return mainLog.match(name).hasMatch(); }, QString());
}

QString NewestMainLogText(const QString& folder, const QString& program)
{
    return TextOf(NewestMainLogPath(folder, program));
}

} // namespace BramoInstaller::TestSupport
