#pragma once

#include <QString>

namespace BramoInstaller::Platform {

/// Removes an installed Windows Installer product: deletes exactly the files its record lists, then the
/// record. Answers the Windows Installer result: 0 removed, 1605 unknown product, 1603 when a recorded file
/// could not be deleted (the record is then kept, so a later removal can finish the work). The run logs and
/// reports its messages as MsiRunReport does.
class MsiProductRemoval
{
public:
    static constexpr quint32 Success = 0;
    static constexpr quint32 InstallFailure = 1603;
    static constexpr quint32 UnknownProduct = 1605;

    static quint32 Remove(const QString& productCode, const QString& commandLine);
};

} // namespace BramoInstaller::Platform
