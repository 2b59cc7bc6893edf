#pragma once

#include "tests/support/ChildProcess.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TestCertificateAuthority.h"

#include <QString>
#include <QStringList>

namespace BramoInstaller::TestSupport {

/// What the bootstrapper manifest of a BootstrapperMachine says.
struct BootstrapperManifestOptions
{
    /// How many tool packages it lists: the installer first, then the package manager, then further
    /// package-manager entries.
    int packageCount = 2;
    bool adminRightsRequired = false;
    QString startupProductId = QStringLiteral("bramo.studio");
    QString startupProductVersion = QStringLiteral("24.1.0.118");
    QString startupProductLanguage = QStringLiteral("en-us");
    /// The startup product's package id, which the channel manifests are searched for; empty for none.
    QString startupProductPackageId;
    /// The members of the "includes" array as JSON text, e.g. channel-manifest references; empty for none.
    QStringList includes;
    /// The checksum the manifest gives for the bootstrapper program; empty for the real one of the copy.
    QString programSha256;
    /// The SHA-256 of each package's payload archive, by package index; a missing entry gives a digest
    /// that matches no archive.
    QStringList payloadSha256;
    /// Where the packages' payloads are downloaded from ("<base><folder>.tar.gz"); empty for a closed port.
    QString payloadBaseUrl;
};

/// A machine with the bootstrapper shipped the way a product ships it: the program, its engine and its
/// translation in a folder of their own, beside a bootstrapper manifest signed by a test root that the
/// machine trusts. The process runs in the user role (BRAMO_ROLE=user), so the units install below the
/// user's data folder. An installer can be put in place as if an earlier run had installed it: a
/// recording script that writes down its arguments and the proxy it received, and exits with a chosen
/// code. Check IsReady().
class BootstrapperMachine
{
public:
    BootstrapperMachine();

    bool IsReady() const { return ready; }
    QString GetError() const { return error; }

    QString ProgramFolder() const { return folder; }
    QString Program() const;
    QString ManifestPath() const;
    /// Writes and signs the bootstrapper manifest.
    bool WriteManifest(const BootstrapperManifestOptions& options = {});

    /// Where the installer unit is installed for a user, or for the machine (an administrator's run).
    QString InstallerFolder(bool machineWide = false) const;
    /// Installs the recording installer: the script, its signed unit manifest (with the script's
    /// checksum) and its signed file list; the package manager gets a signed stand-in of one file, so
    /// both units are installed and intact and the bootstrapper's steps have nothing to do.
    bool InstallRecordingInstaller(int exitCode, bool machineWide = false);
    /// The same with a script of the test's own as the installer.
    bool InstallStandInInstaller(const QByteArray& script, bool machineWide = false);
    /// Where the package manager unit is installed for a user.
    QString PackageManagerFolder() const;
    /// The recording installer's script text.
    static QByteArray RecordingInstallerScript(const QString& installerFolder, int exitCode);

    /// The arguments the recording installer received, one per element; empty when it did not run.
    QStringList RecordedInstallerArguments(bool machineWide = false) const;
    /// The BRAMO_PROXY value the recording installer saw.
    QString RecordedInstallerProxy(bool machineWide = false) const;
    bool InstallerRan(bool machineWide = false) const;

    /// Makes BRAMO_ELEVATION_COMMAND a script that records its arguments, then runs them; with
    /// grantAdministrator the program it runs has the administrator role, as after a real elevation.
    void UseRecordingElevation(bool grantAdministrator);
    /// The command line the elevation script received; empty when it did not run.
    QStringList RecordedElevation() const;

    ProcessResult Run(const QStringList& arguments);
    /// The newest bootstrapper main log below the machine's temporary folder.
    QString LatestLog() const;
    /// Every bootstrapper log below the temporary folder, joined.
    QString AllLogs() const;

    /// Writes the detached signature "<file>.sig".
    bool Sign(const QString& file);
    TempSystemRoot& Machine() { return machine; }
    /// The test root the machine trusts, which signs its manifests.
    TestCertificateAuthority& Authority() { return authority; }

private:
    bool WriteSignedJson(const QString& path, const QByteArray& content);

    TempSystemRoot machine;
    TestCertificateAuthority authority;
    QString folder;
    bool ready = false;
    QString error;
};

} // namespace BramoInstaller::TestSupport
