#pragma once

#include <QString>

namespace BramoInstaller::TestSupport {

/// The text of the newest "<prefix>*.log" file anywhere below the folder (the programs move their logs
/// into per-run folders); empty when there is none. With containing, only logs whose text holds it count.
QString NewestLogText(const QString& folder, const QString& prefix, const QString& containing = QString());
/// The path of that file; empty when there is none.
QString NewestLogPath(const QString& folder, const QString& prefix, const QString& containing = QString());

} // namespace BramoInstaller::TestSupport
