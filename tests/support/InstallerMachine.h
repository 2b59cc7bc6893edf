#pragma once

#include "tests/support/ChildProcess.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TestCertificateAuthority.h"

#include <QString>
#include <QStringList>

namespace BramoInstaller::TestSupport {

/// What the installer manifest of an InstallerMachine says.
struct InstallerManifestOptions
{
    bool adminRightsRequired = false;
    QString logFolderPrefix = QStringLiteral("BramoInstaller");
    /// The installer executable it names, beside the program.
    QString executableName = QStringLiteral("installer");
    /// The checksum it gives for that executable; empty for the real installer program of the copy.
    QString programSha256;
    bool signature = true;
};

/// A machine with the installer shipped the way a product ships it: the program, its engine and its
/// translation in a folder of their own, beside an installer manifest signed by a test root that the
/// machine trusts. The process runs in the user role (BRAMO_ROLE=user) with no display and nothing
/// reachable off the machine. Check IsReady().
class InstallerMachine
{
public:
    InstallerMachine();
    bool IsReady() const { return ready; }
    QString GetError() const { return error; }
    QString ProgramFolder() const { return folder; }
    QString Program() const;
    QString ManifestPath() const;
    /// Writes the installer manifest and, unless told otherwise, its detached signature.
    bool WriteManifest(const InstallerManifestOptions& options = {});
    ProcessResult Run(const QStringList& arguments);
    /// The folder below which the installer's logs go (the machine's temporary folder).
    QString LogRoot() const;
    /// The newest installer main log below the temporary folder.
    QString LatestLog() const;
    /// Every installer log below the temporary folder, joined.
    QString AllLogs() const;
    TempSystemRoot& Machine() { return machine; }
    /// The test root the machine trusts, to sign further files with.
    TestCertificateAuthority& Authority() { return authority; }

private:
    TempSystemRoot machine;
    TestCertificateAuthority authority;
    QString folder;
    bool ready = false;
    QString error;
};

} // namespace BramoInstaller::TestSupport
