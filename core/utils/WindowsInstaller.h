#pragma once

#include "core/utils/WindowsInstallerMessageHandler.h"

#include <QString>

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

    /// Configures the product to the absent state; the Windows Installer result (0 removed, 1605 unknown).
    quint32 Remove(const QString& productCode, const QString& commandLine,
                   const WindowsInstallerMessageHandler* handler);
};

} // namespace BramoInstaller::Core::Utils
