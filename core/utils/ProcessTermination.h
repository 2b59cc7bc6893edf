#pragma once

#include "core/utils/RunningProcesses.h"

#include <QList>
#include <QString>

namespace BramoInstaller::Core::Utils {

/// Whether the executable path lies inside the folder: the path is the folder itself or continues it
/// after a separator, so "/opt/vs" holds "/opt/vs/x" but not "/opt/vs2/x". An empty folder and the root
/// folder hold nothing, because they would stand for every program of the machine.
bool IsImageInFolder(const QString& imagePath, const QString& folder);

/// Ends every running process whose executable lies inside the folder (IsImageInFolder) and returns how
/// many were ended. Each process's executable is read again right before it is ended, so a process id
/// that was reused by another program since the listing is left alone. A process whose executable path
/// cannot be read is never ended: nothing tells where it was started from.
int KillProcessesByName(const QString& folder);

/// The second half of KillProcessesByName over a listing taken earlier: ends the listed processes whose
/// executable lies inside the folder and still is the listed one; returns how many were ended.
int KillListedProcesses(const QList<ProcessEntry>& processes, const QString& folder);

} // namespace BramoInstaller::Core::Utils
