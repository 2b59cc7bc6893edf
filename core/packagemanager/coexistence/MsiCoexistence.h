#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace BramoInstaller::PackageManagerCommon {

/// Removes the installed Windows Installer products that a package replaces.
class MsiCoexistence
{
public:
    /// Finds the products by product code, else by upgrade code (every version), else as the clients of
    /// the component codes, and removes each with the properties on its command line. False after the first
    /// removal that fails; true also when nothing was found.
    static bool Uninstall(const QString& productCode, const QString& upgradeCode,
                          const QStringList& componentCodes, const QMap<QString, QString>& removeProperties);

    /// The properties as a Windows Installer command line, in key order; values with blanks or quotes are
    /// quoted, with quotes doubled.
    static QString CommandLine(const QMap<QString, QString>& properties);
};

} // namespace BramoInstaller::PackageManagerCommon
