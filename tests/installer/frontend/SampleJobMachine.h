#pragma once

#include "tests/support/ChildProcess.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace BramoInstaller::TestSupport {

/// The main job's machine: scripts/run-main-job.sh over the built programs ships the installer and Mervik
/// into a demo system root and installs the sample product; the installer there can then be run again
/// with the job's environment.
class SampleJobMachine
{
public:
    bool IsValid() const { return work.isValid(); }
    /// Runs the job ("install" or "remove"), which installs or removes the sample 1.0.
    ProcessResult Job(const QString& action);
    /// Makes the sample's repository at another version with the same demo signer and installs it with
    /// the shipped installer (a later version replaces the one installed), with further arguments when given.
    ProcessResult InstallVersion(const QString& version, const QStringList& moreArguments = {});
    /// Runs the shipped installer as the job does; online lets it reach the loopback server.
    ProcessResult Installer(const QStringList& arguments, bool online = false);
    /// Makes a second product from the sample's script, "bramo.other" (its components, folder and entry
    /// renamed alike, signed by the same demo signer), and installs it with the shipped installer.
    ProcessResult InstallOtherProduct();
    /// Makes the second product's repository in Work(name) without installing it; with a URL, every payload
    /// and manifest of its product package names where it is served below that URL (URL/bramo.other/...);
    /// with an installation folder, its signed manifests give that text as their default folder in place of
    /// "[SystemDrive]/opt/bramo-other". Answers the repository's product package folder, empty when it could
    /// not be made.
    QString MakeOtherProduct(const QString& name, const QString& productUrl = QString(),
                             const QString& installDir = QString());
    /// Installs the second product from a package folder with the shipped installer.
    ProcessResult InstallOther(const QString& packageFolder, bool online = false);
    /// Signs the file with the repository's demo signer, which the machine trusts.
    bool Sign(const QString& file);
    /// A path below the system root.
    QString Path(const QString& relative) const { return work.filePath(QStringLiteral("root/") + relative); }
    QString Work(const QString& relative) const { return work.filePath(relative); }
    /// The installed package manifest of the sample at that version in the installer cache.
    QString InstalledPackageManifest(const QString& version) const;
    /// The newest installer log of the machine.
    QString LatestLog() const;

private:
    QTemporaryDir work;
};

} // namespace BramoInstaller::TestSupport
