#pragma once

#include "core/commandline/CommandLineBuilder.h"
#include "core/manifest/CheckSum.h"

#include <QList>
#include <QMap>
#include <QString>

namespace BramoInstaller::InstallClient {

/// What the installer may delete of itself after a removal: the engine fills it, the front end copies the
/// installer to the working directory and starts the copy to remove the items. A plain value.
class SelfRemove
{
public:
    /// Records the folder of the main log that is open now, and the self-remove option of the child.
    SelfRemove();

    const Core::CommandLine::CommandLineBuilder& GetCommandLine() const { return commandLine; }
    QString GetInstallerLocation() const { return installerLocation; }
    QString GetInstallerFileName() const { return installerFileName; }
    QList<DataModel::CheckSum> GetInstallerChecksums() const { return installerChecksums; }
    QString GetWorkingDirectory() const { return workingDirectory; }
    QString GetLogFolder() const { return logFolder; }
    /// Name -> absolute path of what to delete; empty means nothing is removed.
    const QMap<QString, QString>& GetItems() const { return items; }

    void SetInstallerLocation(const QString& value) { installerLocation = value; }
    void SetInstallerFileName(const QString& value) { installerFileName = value; }
    void SetInstallerChecksums(const QList<DataModel::CheckSum>& value) { installerChecksums = value; }
    void SetWorkingDirectory(const QString& value) { workingDirectory = value; }
    /// Replaces an earlier path of the same name.
    void AddItem(const QString& name, const QString& path);

    /// With anything to delete: copies the installer into the working directory, checks the copy's
    /// executable against the installer checksums and starts it detached to delete the items. Every
    /// failure is logged and ends only the self-removal; the launcher never waits for the copy.
    void Execute();

private:
    /// Cleans and creates the working directory and copies the installer into it; false when it cannot.
    bool PrepareWorkingDirectory();

    Core::CommandLine::CommandLineBuilder commandLine;
    QString installerLocation;
    QString installerFileName;
    QList<DataModel::CheckSum> installerChecksums;
    QString workingDirectory;
    QString logFolder;
    QMap<QString, QString> items;
};

} // namespace BramoInstaller::InstallClient
