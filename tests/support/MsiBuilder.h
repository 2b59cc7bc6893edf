#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace BramoInstaller::TestSupport {

/// One component of a test package: a GUID and its one key file.
struct MsiTestComponent
{
    MsiTestComponent(const QString& guid, const QString& fileName, const QString& subFolder = QString())
        : guid(guid), fileName(fileName), subFolder(subFolder)
    {
    }

    QString guid;
    QString fileName;
    /// A folder below "INSTALLDIR" that holds the file; the file lies in "INSTALLDIR" itself when empty.
    QString subFolder;
};

/// What a test package holds. The package installs into "INSTALLDIR", a folder named after the product
/// below the program-files folder.
struct MsiTestProduct
{
    QString productCode;
    QString upgradeCode;
    QString version = QStringLiteral("1.0.0");
    QString name = QStringLiteral("Test Product");
    QString manufacturer = QStringLiteral("Test Maker");
    QList<MsiTestComponent> components;
    /// The name of the "INSTALLDIR" folder; the product name when empty.
    QString installFolderName;
    /// Actions added to the execute sequence after "InstallFinalize", e.g. "ScheduleReboot".
    QStringList executeActions;
};

/// Builds a real Windows Installer package with wixl into the folder and answers its path; fails the
/// calling test and answers empty text when wixl fails.
QString BuildMsi(const QString& folder, const QString& fileName, const MsiTestProduct& product);

/// The rows of an exported table of a package as msiinfo prints them, without the three header lines:
/// each row's fields separated by tabs.
QList<QStringList> ExportMsiTable(const QString& package, const QString& table);

} // namespace BramoInstaller::TestSupport
