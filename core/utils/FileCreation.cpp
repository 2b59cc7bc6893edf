/*
 * Creates files and folders, or tries out whether they can be created, and finds free names.
 * CreateTestFile reaches CreateFileWithPath through CreateSizedFile, which then reserves the
 * wanted space on the open file. CanDirectoryBeCreated really makes the missing folders and then
 * has them cleaned up, while MakeUniquePath only looks at names and creates nothing.
 */
#include "core/utils/FileCreation.h"

#include "core/log/Log.h"
#include "core/platform/FileAllocation.h"
#include "core/utils/FileQueries.h"
#include "core/utils/FileRemoval.h"
#include "core/utils/PathValidation.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <exception>

namespace BramoInstaller::Core::Utils {

namespace {

bool IsTaken(const QString& path)
{
    const QFileInfo info(path);
    // A dangling link occupies its name although exists() answers false for it.
    return info.exists() || info.isSymLink();
}

bool CreateSizedFile(const QString& path, qint64 size)
{
    QFile file;
    if (!CreateFileWithPath(file, path, QIODevice::WriteOnly)) {
        return false;
    }
    const bool reserved = Platform::AllocateFileSpace(file, size);
    file.close();
    return reserved;
}

} // namespace

bool CreateFileWithPath(QFile& file, const QString& path, QIODevice::OpenMode mode)
{
    // The file's own name counts too: opening a dangling link would create whatever it points at.
    if (IsPathMaliciousRecursive(path)) {
        LogWarningFormatted(QStringLiteral("Refusing to create file below a malicious path: [{0}]"), path);
        return false;
    }
    const QDir directory = QFileInfo(path).absoluteDir();
    if (!directory.exists() && !QDir().mkpath(directory.absolutePath())) {
        LogWarningFormatted(QStringLiteral("Fail to create directory structure: [{0}]"),
                            directory.absolutePath());
        return false;
    }
    // The caller must pass a QFile that is not open, because QFile does not take a new name while
    // it is.
    file.setFileName(path);
    if (file.open(mode)) {
        return true;
    }
    LogWarningFormatted(QStringLiteral("Fail to open file: [{0}]"), file.errorString());
    return false;
}

bool CreateTestFile(const QString& path, qint64 size)
{
    if (size == 0 || path.isEmpty()) {
        return true;
    }
    const QString sizeText = QString::number(size);
    try {
        LogInfo(QStringLiteral("Create test file %1 of size %2 bytes.").arg(path, sizeText));
        if (CreateSizedFile(path, size)) {
            return true;
        }
        LogWarning(QStringLiteral("Fail to create file %1 of size %2 bytes.").arg(path, sizeText));
    } catch (const std::exception&) {
        LogWarning(QStringLiteral("Cannot create file %1 of size %2 bytes.").arg(path, sizeText));
    }
    return false;
}

bool CanDirectoryBeCreated(const QString& path)
{
    if (path.isEmpty()) {
        LogWarning(QStringLiteral("<CanDirectoryBeCreated>: empty path was passed."));
        return false;
    }
    // Relative paths are probed in their absolute form, so the comparison below is like with like.
    const QString native = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // Has to be read before mkpath, since afterwards the wanted folder itself would be the answer.
    // For /opt/a/b with only /opt present it is /opt, and what the probe adds is /opt/a and
    // /opt/a/b.
    const QString existing = QDir::toNativeSeparators(GetFirstExistingPath(path));
    if (native == existing) {
        return true;
    }
    if (IsPathMaliciousRecursive(native) || !QDir().mkpath(native)) {
        LogInfo(QStringLiteral("<CanDirectoryBeCreated>: directory '%1' can't be created").arg(path));
        return false;
    }
    RemoveEmptyDirectoriesDown(native);
    // contains() is true for an empty string, so without the separate isEmpty test an unknown
    // ancestor would be handed to RemoveEmptyDirectoriesUp.
    if (existing.isEmpty() || !native.contains(existing)) {
        return false;
    }
    RemoveEmptyDirectoriesUp(native, existing);
    return true;
}

QString MakeUniquePath(const QString& path, int maxTries)
{
    if (!IsTaken(path)) {
        return path;
    }
    for (int attempt = 1; attempt <= maxTries; ++attempt) {
        // The number goes behind the whole name, extension included: "setup.log" becomes
        // "setup.log (1)".
        const QString candidate = QStringLiteral("%1 (%2)").arg(path).arg(attempt);
        if (!IsTaken(candidate)) {
            return candidate;
        }
    }
    // With maxTries 0 the loop does not run and a taken path comes straight here.
    return QStringLiteral("%1 %2").arg(path, QUuid::createUuid().toString(QUuid::WithBraces));
}

} // namespace BramoInstaller::Core::Utils
