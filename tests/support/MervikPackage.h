#pragma once

#include <QString>

namespace BramoInstaller::TestSupport {

class MervikMachine;

/// A unified package for Mervik runs: one payload "data.zip" beside a manifest (by default "package.json")
/// that names its checksum, signed by the machine's trusted test root.
struct MervikPackage
{
    QString id = QStringLiteral("bramo.pkg");
    QString version = QStringLiteral("1.0");
    QString type = QStringLiteral("zip");
    /// The manifest's file name in the folder.
    QString fileName = QStringLiteral("package.json");
    /// Further members of the manifest's top-level object, written as they stand after a comma
    /// (e.g. R"("installSize": {"installDir": 10})").
    QString members;
};

/// Writes the package into the folder (below the machine's root) and answers the manifest's path; empty
/// when the manifest could not be signed.
QString WriteMervikPackage(MervikMachine& machine, const QString& folder, const MervikPackage& package = {});

} // namespace BramoInstaller::TestSupport
