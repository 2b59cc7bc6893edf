#pragma once

#include "tests/support/ChildProcess.h"
#include "tests/support/MervikRun.h"
#include "tests/support/TestCertificateAuthority.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

namespace BramoInstaller::TestSupport {

/// What one package run of Mervik names on its command line.
struct PackageRunOptions
{
    QString productId = QStringLiteral("prod");
    QString productVersion = QStringLiteral("1.0");
    /// Below the machine's root; "opt/pkg" by default.
    QString installDir = QStringLiteral("opt/pkg");
    /// Pass installDir as it stands instead of below the machine's root (e.g. a relative folder).
    bool installDirAsGiven = false;
    /// The run's working directory; empty: the test's.
    QString workingFolder;
    QString installDirId = QStringLiteral("pkgdir");
    QString packageId = QStringLiteral("bramo.pkg");
    QString packageVersion = QStringLiteral("1.0");
    /// Appended to the command line as they stand.
    QStringList extraArguments;
    /// A program and its arguments that run Mervik (e.g. {"prlimit", "--fsize=4096", "--"}); empty: none.
    QStringList launcher;
    /// The run's XDG_RUNTIME_DIR, which holds its single-instance lock; empty: the machine's.
    QString runtimeFolder;
};

/// A machine with Mervik installed the way a product ships it: the program and its engine in a folder of
/// their own beside a package-manager manifest signed by a test root that the machine trusts. The cache
/// database, the shared manifest and the package caches lie below "var/lib/mervik". Check IsReady().
class MervikMachine
{
public:
    MervikMachine();

    bool IsReady() const { return ready; }
    QString GetError() const { return error; }

    /// The folder holding Mervik, its engine and its manifest.
    QString ProgramFolder() const { return folder; }
    QString ManagerManifest() const;
    /// Rewrites and signs the manager manifest with its database and caches in databaseFolder.
    bool WriteManagerManifest(const QString& databaseFolder);
    /// Rewrites and signs the manager manifest (database and caches in DataFolder()) naming the program
    /// with its checksum, as the installer engine requires of the package manager it starts.
    bool WriteManagerManifestWithProgram();
    QString DataFolder() const;
    QString DatabasePath() const;

    /// Runs the copied Mervik with the arguments as they stand.
    ProcessResult Run(const QStringList& arguments);
    /// Runs "--action <action>" for the package manifest with the options' product, folder and package.
    ProcessResult RunPackage(const QString& action, const QString& packageManifest,
                             const PackageRunOptions& options = {});
    /// Starts the run RunPackage makes and returns at once; collect it with WaitForProcess.
    std::unique_ptr<QProcess> StartPackage(const QString& action, const QString& packageManifest,
                                           const PackageRunOptions& options = {});
    /// The text of the newest log of the last runs.
    QString LatestLog() const { return mervik.LatestLog(); }

    /// Writes the detached signature "<file>.sig" with the trusted test root's signer.
    bool Sign(const QString& file);
    /// Writes a package manifest and signs it.
    bool WriteSignedFile(const QString& file, const QByteArray& content);

    /// The owner rows of the cache database as "<package id>|<product id>".
    QStringList Owners() const;

    TempSystemRoot& Machine() { return mervik.Machine(); }
    TestCertificateAuthority& Authority() { return authority; }

private:
    MervikRun mervik;
    TestCertificateAuthority authority;
    QString folder;
    bool ready = false;
    QString error;
};

} // namespace BramoInstaller::TestSupport
