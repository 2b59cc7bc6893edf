#pragma once

#include "tests/support/BootstrapperMachine.h"

#include <QByteArray>
#include <QMap>
#include <QString>

namespace BramoInstaller::TestSupport {

class LoopbackHttpServer;

/// One tool unit of the bootstrapper (installer or package manager) as its payload archive carries it:
/// its files, and its signed unit manifest and file list.
struct BootstrapperUnit
{
    QString id;
    QString type;
    QString folderName;
    QString manifestName;
    QMap<QString, QByteArray> files;
    /// A file list whose digest for this file does not match what the archive holds.
    QString mismatchedFile;
};

/// The installer unit: the recording installer (BootstrapperMachine::RecordingInstallerScript) that
/// exits with the code, and a readme.
BootstrapperUnit RecordingInstallerUnit(const BootstrapperMachine& machine, int exitCode);
/// The package manager unit: a program and its engine, both stand-ins.
BootstrapperUnit PackageManagerUnit();

/// The unit's package folder in the "packages" folder beside the bootstrapper.
QString UnitPackageFolder(const BootstrapperMachine& machine, const BootstrapperUnit& unit);
/// Writes the unit's payload archive "<folder name>.tar.gz" into its package folder, with the manifests
/// signed by the machine's test root; returns the archive's SHA-256 for the bootstrapper manifest.
QString WriteUnitPackage(BootstrapperMachine& machine, const BootstrapperUnit& unit);

/// Serves both units' payload archives as "/setup/installer.tar.gz" and "/setup/mervik.tar.gz" (the package
/// manager's from mervikArchive when it is given) and writes the manifest that points there; the "packages"
/// folder is taken away, so that the payloads can only come from the server, which the machine's runs may
/// reach (and nothing else). False, with the reason in a test failure, when it could not be laid out.
bool ServeUnitPackages(BootstrapperMachine& machine, LoopbackHttpServer& server,
                       const BootstrapperUnit& installer, const BootstrapperUnit& mervik,
                       const QByteArray& mervikArchive = QByteArray());

} // namespace BramoInstaller::TestSupport
