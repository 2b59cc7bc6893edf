/*
 * Copies single files, sets of pairs and whole trees. CopyFileQ and CopyFiles share
 * CopyFileIfNeeded, which checks the destination path, makes its folder and renames a finished
 * temporary copy over the target. Its return value tells CopyFiles which destinations this call
 * wrote, and only those are removed when a transaction fails. CopyDirectory goes its own way: it
 * copies straight to the target names and reports a failure as false instead of throwing.
 */
#include "core/utils/FileCopy.h"

#include "core/exception/FileNotFoundException.h"
#include "core/exception/IOException.h"
#include "core/log/Log.h"
#include "core/platform/FileSystem.h"
#include "core/utils/FileRemoval.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace BramoInstaller::Core::Utils {

namespace {

bool Exists(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows links and is false for a dangling one, so the link itself is asked for too.
    // CopyFiles therefore does not skip such a source as missing but hands it to CopyFileIfNeeded.
    return info.exists() || info.isSymLink();
}

// Copies next to the destination under a fresh name and then renames over it, so the destination is
// either the old file or the complete new one, never missing or half written.
bool CopyThroughTemporaryFile(const QString& source, const QString& destination)
{
    // Lying in the destination's folder, the temporary file is normally on the same file system,
    // which a rename needs to replace the target in one step. The UUID keeps parallel copies from
    // meeting on one name.
    const QString temporary = QFileInfo(destination).absolutePath() + QStringLiteral("/.bramo-copy-") +
                              QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".tmp");
    if (!Platform::CopyToNewFile(source, temporary)) {
        return false;
    }
    if (!Platform::RenameReplacing(temporary, destination)) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

// CopyFileQ's work; true when it copied, false when an existing destination was left alone.
bool CopyFileIfNeeded(const QString& source, const QString& destination, bool overwrite)
{
    LogInfo(QStringLiteral("<CopyFileQ>: start copying '%1' -> '%2', overwrite flag: %3")
                .arg(source, destination, overwrite ? QStringLiteral("yes") : QStringLiteral("no")));
    // Comes before the source is looked at, so with overwrite off a missing source raises nothing
    // when the destination is already there.
    if (!overwrite && QFileInfo::exists(destination)) {
        LogInfo(QStringLiteral("<CopyFileQ>: destination file exists. No need to overwrite."));
        return false;
    }
    if (IsPathMaliciousRecursive(destination)) {
        throw IO::IOException(
            QStringLiteral("<CopyFileQ>: destination path contains malicious redirection '%1'.")
                .arg(destination));
    }
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.exists()) {
        throw IO::FileNotFoundException(
            QStringLiteral("<CopyFileQ>: source file to copy '%1' is not found.").arg(source), source);
    }
    const QFileInfo destinationInfo(destination);
    const QString directory = destinationInfo.absolutePath();
    // The folder is checked on its own right before mkpath, which follows links and would create
    // folders behind them.
    if (IsPathMaliciousRecursive(directory) || !QDir().mkpath(directory)) {
        throw IO::IOException(
            QStringLiteral("<CopyFileQ>: cannot create destination dir '%1'.").arg(directory));
    }
    if (!CopyThroughTemporaryFile(sourceInfo.absoluteFilePath(), destinationInfo.absoluteFilePath())) {
        throw IO::IOException(QStringLiteral("<CopyFileQ>: copying of '%1' to '%2' failed.")
                                  .arg(sourceInfo.absoluteFilePath(), destinationInfo.absoluteFilePath()));
    }
    LogInfo(QStringLiteral("<CopyFileQ>: copying '%1' -> '%2' - done.").arg(source, destination));
    return true;
}

void RollBack(const QStringList& copied)
{
    LogInfo(QStringLiteral("Files copy failed. Rolling back."));
    for (auto it = copied.crbegin(); it != copied.crend(); ++it) {
        try {
            // Each removal has its own try, so one file that cannot be removed does not keep the
            // rest in place. Folders that were created for the copies are not in the list.
            RemoveFile(*it);
        } catch (const CoreException&) {
            LogWarning(QStringLiteral("Unable to remove %1").arg(*it));
        }
    }
}

} // namespace

void CopyFileQ(const QString& source, const QString& destination, bool overwrite)
{
    CopyFileIfNeeded(source, destination, overwrite);
}

void CopyFiles(const QList<QPair<QString, QString>>& pairs, bool skipMissingSources, bool transaction)
{
    LogInfo(QStringLiteral("Start copying set of files. Transaction: %1.").arg(transaction ? 1 : 0));
    QStringList copied;
    qsizetype handled = 0;
    bool failed = false;
    for (const auto& [source, destination] : pairs) {
        try {
            if (Exists(source)) {
                if (CopyFileIfNeeded(source, destination, false)) {
                    // Destinations that were already there are left out, since a roll-back must
                    // not delete a file this call did not write.
                    copied.append(destination);
                }
            } else if (!skipMissingSources) {
                throw IO::FileNotFoundException(QStringLiteral("Source file is missing '%1'.").arg(source),
                                                source);
            }
        } catch (const CoreException& error) {
            LogError(QStringLiteral("Files copying failed."));
            if (!transaction) {
                // Only the message travels on: the caller cannot tell a missing source from a
                // failed copy by the type of the exception.
                throw CoreException(error.GetMessage());
            }
            failed = true;
            break;
        }
        ++handled;
    }
    if (failed) {
        // handled counts the pairs that passed, copied or not. With A copied, B already present
        // and C failing it is 2, while copied holds only A's destination, so one file is removed.
        // When the first pair fails there is nothing to undo.
        if (handled > 0) {
            RollBack(copied);
        }
        throw CoreException(QStringLiteral("Files copying failed"));
    }
    LogInfo(QStringLiteral("All files are copied."));
}

bool CopyDirectory(QString source, QString destination)
{
    LogInfo(QStringLiteral("Copy recursively '%1' -> '%2'.").arg(source, destination));
    const QDir sourceDirectory(source);
    if (!sourceDirectory.exists()) {
        LogWarningFormatted(QStringLiteral("Source folder not exist: [{0}]"), source);
        return false;
    }
    // mkdir makes a single level, which is enough for the recursion because each folder is made
    // before its subfolders are entered.
    if (!QFileInfo(destination).isDir() &&
        (IsPathMaliciousRecursive(destination) || !QDir().mkdir(destination))) {
        LogWarningFormatted(QStringLiteral("Fail to create folder: [{0}]"), destination);
        return false;
    }
    for (const QString& name : sourceDirectory.entryList(QDir::Files, QDir::Unsorted)) {
        const QString from = CombinePaths(source, name);
        const QString to = CombinePaths(destination, name);
        if (!Platform::CopyToNewFile(from, to)) {
            Log::Instance().WriteFormatted(LogLevel::Warning, false,
                                           QStringLiteral("Fail to copy file from [{0}] to [{1}]"), from, to);
            return false;
        }
    }
    for (const QString& name :
         sourceDirectory.entryList(QDir::AllDirs | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        // A false from any depth is passed straight up, so no further folder is started after a
        // failure.
        if (!CopyDirectory(CombinePaths(source, name), CombinePaths(destination, name))) {
            return false;
        }
    }
    LogInfo(QStringLiteral("Directory is copied."));
    return true;
}

} // namespace BramoInstaller::Core::Utils
