#pragma once

#include "core/utils/WindowsInstallerMessageHandler.h"

#include <QString>
#include <QVector>

namespace BramoInstaller::Core::Utils {

/// The package-manager engine's calls on Windows Installer products. Stateless: construct one per call.
class WindowsInstaller
{
public:
    /// Message code of the last message of every run: its single field is the result in decimal.
    static constexpr int ResultMessage = 15;

    /// The verbose log of one run: "msi.<base name of the package, else label>.<time stamp>.log" in the
    /// main log's folder (the temporary folder without a main log); "msi.log" when both are empty.
    static QString LogFilePath(const QString& label, const QString& packagePath);

    /// Installs the package with the property command line ("NAME=value ..."); the Windows Installer result.
    quint32 Install(const QString& packagePath, const QString& properties,
                    const WindowsInstallerMessageHandler* handler);
    /// Configures the product to the absent state; the Windows Installer result (0 removed, 1605 unknown).
    quint32 Remove(const QString& productCode, const QString& commandLine,
                   const WindowsInstallerMessageHandler* handler);
    /// Configures the product to its default state: every file of it is laid down again.
    quint32 Configure(const QString& productCode, const QString& commandLine,
                      const WindowsInstallerMessageHandler* handler);
    /// Repairs the installed product of the package; 1603 when the package file is missing or its product
    /// is not installed.
    quint32 Reinstall(const QString& packagePath, const WindowsInstallerMessageHandler* handler);

    /// The package's "ProductCode"; empty when it cannot be opened.
    QString GetProductCode(const QString& packagePath) const;
    bool IsInstalled(const QString& productCode) const;
};

} // namespace BramoInstaller::Core::Utils
