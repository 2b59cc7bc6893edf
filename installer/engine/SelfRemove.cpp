/*
 * Hands the deletion of the installer's own files to a second installer process, started from a
 * working directory. The paths, checksums and items have to be set before Execute, which prepares
 * the copy, turns the items into command-line properties, checks the executable and starts it.
 * Preparing the copy adds one more item, so it has to come before the properties are built.
 */
#include "installer/engine/SelfRemove.h"

#include "core/log/Log.h"
#include "core/utils/FileChecksum.h"
#include "core/utils/FileCopy.h"
#include "core/utils/FileRemover.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"
#include "core/utils/ProtectedDirectory.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace BramoInstaller::InstallClient {

SelfRemove::SelfRemove()
{
    const QString logFile = Core::Log::GetLogFilePath(false);
    // Without an open log file the folder stays empty and the child gets no log directory option.
    if (!logFile.isEmpty()) {
        logFolder = QFileInfo(logFile).absolutePath();
    }
    commandLine.SetSelfRemove();
    if (!logFolder.isEmpty()) {
        commandLine.SetLogDir(logFolder);
    }
}

void SelfRemove::AddItem(const QString& name, const QString& path)
{
    items.insert(name, path);
    Core::LogInfo(QStringLiteral("<SelfRemove> Add '%1': '%2' for removal.").arg(name, path));
}

bool SelfRemove::PrepareWorkingDirectory()
{
    if (QFileInfo::exists(workingDirectory)) {
        Core::LogWarning(QStringLiteral("<SelfRemove> Directory '%1' already exists, cleaning it up")
                             .arg(workingDirectory));
        Core::Utils::FileRemover remover(workingDirectory, {}, 1);
        remover.Remove();
        // Whether the directory is really gone decides here, not a result of the remover; files
        // left from an earlier run would otherwise mix with the new copy.
        if (QFileInfo::exists(workingDirectory)) {
            Core::LogError(
                QStringLiteral("<SelfRemove> Directory '%1' can't be deleted.").arg(workingDirectory));
            return false;
        }
    }
    // The path check comes first, so a rejected path is never created.
    if (Core::Utils::IsPathMaliciousRecursive(workingDirectory) ||
        !Core::Utils::CreateProtectedDirectory(workingDirectory, false)) {
        Core::LogError(QStringLiteral("<SelfRemove> Directory '%1' can't be created.").arg(workingDirectory));
        return false;
    }
    if (!Core::Utils::CopyDirectory(installerLocation, workingDirectory)) {
        Core::LogError(QStringLiteral("<SelfRemove> Failed to copy installer files from '%1' to '%2'.")
                           .arg(installerLocation, workingDirectory));
        return false;
    }
    // The copy's own directory becomes an item too, so the started process is also told to remove
    // it.
    AddItem(QStringLiteral("workingDirectory"), workingDirectory);
    return true;
}

void SelfRemove::Execute()
{
    // Tested before PrepareWorkingDirectory adds its entry, so a working directory alone never
    // starts a removal.
    if (items.isEmpty()) {
        return;
    }
    const std::pair<const QString*, const char*> required[] = {
        {&installerLocation, "<SelfRemove> installer location is empty."},
        {&installerFileName, "<SelfRemove> installer executable file name is empty."},
        {&workingDirectory, "<SelfRemove> working directory is empty."},
    };
    // Stops at the first empty value, so one message is logged even when several are missing.
    for (const auto& [value, message] : required) {
        if (value->isEmpty()) {
            Core::LogError(QString::fromLatin1(message));
            return;
        }
    }
    // An installer that already runs from a working folder is the copy itself: it starts from there.
    if (installerLocation != workingDirectory && !PrepareWorkingDirectory()) {
        return;
    }
    // QMap iterates in key order, so the properties follow the item names and not the order of the
    // AddItem calls.
    for (auto it = items.constBegin(); it != items.constEnd(); ++it) {
        commandLine.SetProperty(it.key(), it.value());
    }
    const QStringList arguments = commandLine.ToArgumentList(false);
    const QString executable = QDir::toNativeSeparators(
        QDir::cleanPath(Core::Utils::CombinePaths(workingDirectory, installerFileName)));
    // The file checked is the one in the working directory that is about to be started, not the
    // source it was copied from.
    if (!Core::Utils::VerifyRequiredFileChecksum(executable, installerChecksums)) {
        Core::LogError(QStringLiteral("<SelfRemove> Failed to validate integrity of installer executable, "
                                      "self-remove process will be skipped."));
        return;
    }
    // The joined text serves the log only; the process receives the list, so an argument
    // containing spaces stays one argument.
    const QString joined = arguments.join(QLatin1Char(' '));
    if (QProcess::startDetached(executable, arguments, workingDirectory)) {
        Core::LogInfo(QStringLiteral("<SelfRemove> Started installer from path '%1', with arguments: '%2'")
                          .arg(executable, joined));
    } else {
        Core::LogError(
            QStringLiteral("<SelfRemove> Failed to start installer from path '%1', with arguments: '%2'")
                .arg(executable, joined));
    }
}

} // namespace BramoInstaller::InstallClient
