#pragma once

#include "tests/support/ChildProcess.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QProcess;

namespace BramoInstaller::TestSupport {

class ScopedEnvironment;

/// The main job's machine: scripts/run-main-job.sh over the built programs ships the installer and Mervik
/// into a demo system root and installs the sample product; the installer there can then be run again
/// with the job's environment.
class SampleJobMachine
{
public:
    bool IsValid() const { return work.isValid(); }
    /// Runs the job ("install" or "remove"), which installs or removes the sample 1.0.
    ProcessResult Job(const QString& action);
    /// Runs the job's install on a machine that could be laid out; fails the calling test when it could
    /// not or the job does not end with 0.
    void InstallSample();
    /// Makes the sample's repository at another version with the same demo signer and installs it with
    /// the shipped installer (a later version replaces the one installed), with further arguments when given.
    ProcessResult InstallVersion(const QString& version, const QStringList& moreArguments = {});
    /// Lays the machine out as the job's direct form does before it installs: the sample's repository
    /// ("repo", its demo root trusted by the system root) and the installer and Mervik shipped into the
    /// system root, nothing installed yet. Answers what failed, or an empty text.
    /// With sampleUrl, every file of the product package names its url below it, as the job's HTTPS form
    /// serves it.
    QString PrepareDirectInstall(const QString& sampleUrl = QString());
    /// The first part of PrepareDirectInstall: the repository with the sample's bootstrapper
    /// ("repo/bootstrapper/bootstrapper") and the machine's folders, nothing shipped into the system root.
    QString PrepareRepository(const QString& sampleUrl = QString());
    /// Makes the demo root (when the repository has none yet) and a TLS identity for 127.0.0.1 issued by
    /// it, which the machine trusts once PrepareDirectInstall has run; fails the calling test otherwise.
    LoopbackHttpServer::TlsIdentity DemoServerIdentity();
    /// Serves every file of the product package below "/product/".
    void ServeProduct(LoopbackHttpServer& server) const;
    /// A package folder ("https-package") that holds the product's signed package manifest alone, so that
    /// everything else comes from where the manifest names it; empty when it could not be made.
    QString ManifestOnlyPackage() const;
    /// The job's HTTPS form: PrepareDirectInstall with the product served by server, and package set to a
    /// manifest-only package folder. Answers what failed, or an empty text.
    QString PrepareServedInstall(LoopbackHttpServer& server, QString& package);
    /// The served form on a new loopback server (HTTPS with a certificate of the demo root, or plain HTTP),
    /// as PrepareServedInstall lays it out: answers the arguments of the silent install of the sample 1.0
    /// from the manifest-only package folder (package), or none, with the calling test failed, when it
    /// could not be laid out.
    QStringList PrepareServedRun(std::unique_ptr<LoopbackHttpServer>& server, QString& package, bool https);
    /// Gives components of the repository's product (by id) the installation conditions, in their manifests
    /// and in the content manifest's entries, and signs and sums the manifests anew, as a publisher would.
    /// Answers what failed, or an empty text.
    QString SetInstallConditions(const QMap<QString, QString>& expressions);
    /// The arguments of the job's direct silent install of the sample 1.0 from the repository.
    QStringList DirectInstallArguments() const;
    /// The arguments of a silent download-only run of the sample 1.0 from the package folder into the
    /// download folder.
    static QStringList DownloadOnlyArguments(const QString& packageFolder, const QString& downloadFolder);
    /// Runs the shipped installer as the job does; online lets it reach the loopback server.
    ProcessResult Installer(const QStringList& arguments, bool online = false);
    /// Runs a program of the machine (the shipped Mervik, the repository's bootstrapper) in the
    /// environment the job gives the installer.
    ProcessResult Program(const QString& program, const QStringList& arguments, bool online = false);
    /// Starts the shipped installer as Installer runs it, without waiting for it.
    void StartInstaller(QProcess& process, const QStringList& arguments, bool online = false);
    /// Starts a program of the machine as Program runs it, without waiting for it, as the leader of a
    /// process group of its own (StartInOwnProcessGroup).
    void StartProgramInOwnGroup(QProcess& process, const QString& program, const QStringList& arguments,
                                bool online = false);
    /// The served form of PrepareServedInstall run through the sample's bootstrapper, with the installer and
    /// Mervik already shipped: the bootstrapper's "packages" folder keeps the two tools and the product's
    /// signed package manifest alone, so that the installer it starts fetches everything else from the
    /// server. Answers the bootstrapper program, or an empty text with the calling test failed.
    QString PrepareServedBootstrapperRun(LoopbackHttpServer& server);
    /// Makes a second product from the sample's script, "bramo.other" (its components, folder and entry
    /// renamed alike, signed by the same demo signer), and installs it with the shipped installer.
    ProcessResult InstallOtherProduct();
    /// Makes the second product's repository in Work(name) without installing it; with a URL, every payload
    /// and manifest of its product package names where it is served below that URL (URL/bramo.other/...);
    /// with an installation folder, its signed manifests give that text as their default folder in place of
    /// "[SystemDrive]/opt/bramo-other". sampleEdits are sed expressions applied to the sample's script before
    /// it is renamed (they name the sample's ids). Answers the repository's product package folder, empty
    /// when it could not be made.
    QString MakeOtherProduct(const QString& name, const QString& productUrl = QString(),
                             const QString& installDir = QString(), const QStringList& sampleEdits = {});
    /// Installs the second product from a package folder with the shipped installer, with further arguments
    /// when given.
    ProcessResult InstallOther(const QString& packageFolder, bool online = false,
                               const QStringList& moreArguments = {});
    /// The installer's arguments of that install.
    static QStringList OtherInstallArguments(const QString& packageFolder);
    /// The shipped installer's program file.
    QString InstallerProgram() const { return Path(QStringLiteral("opt/bramo-installer/installer")); }
    /// Signs the file with the repository's demo signer, which the machine trusts.
    bool Sign(const QString& file);
    /// A path below the system root.
    QString Path(const QString& relative) const { return work.filePath(QStringLiteral("root/") + relative); }
    QString Work(const QString& relative) const { return work.filePath(relative); }
    /// The installed package manifest of the sample at that version in the installer cache.
    QString InstalledPackageManifest(const QString& version) const;
    /// The newest installer main log of the machine.
    QString LatestLog() const;

    /// The environment the job gives the installer, set for as long as environment lives: the machine's
    /// system root and folders, and online or not (the loopback server only).
    void SetInstallerEnvironment(ScopedEnvironment& environment, bool online) const;

private:
    /// Runs each program with its arguments in turn; answers what failed, or an empty text.
    static QString RunSteps(const QList<QStringList>& steps);

    QTemporaryDir work;
};

} // namespace BramoInstaller::TestSupport
