#pragma once

#include <QString>

namespace BramoInstaller::Core::Stat {

/// The decimal code that sums up how an installation ended, as a set of bits: network (0x100 online,
/// 0x200 otherwise), user interface (0x10 "silent", 0x20 "cli", nothing for "gui" or anything else),
/// status (1 "success", 2 "cancel", 3 "fail") and install mode by its name in the install-mode name table
/// (0x1000 install .. 0x6000 update; none, consoleWriter and unknown names add nothing). A silent, online,
/// successful install gives "4369".
QString GetCombinedInstallStatus(const QString& installStatus, const QString& userInterfaceMode,
                                 const QString& networkMode, const QString& installModeName);

/// The platform name that the statistics report.
QString GetPlatformName();

} // namespace BramoInstaller::Core::Stat
