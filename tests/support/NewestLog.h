#pragma once

#include <QString>

namespace BramoInstaller::TestSupport {

/// The text of the newest "<prefix>*.log" file anywhere below the folder (the programs move their logs
/// into per-run folders); empty when there is none. With containing, only logs whose text holds it count.
QString NewestLogText(const QString& folder, const QString& prefix, const QString& containing = QString());
/// The path of that file; empty when there is none.
QString NewestLogPath(const QString& folder, const QString& prefix, const QString& containing = QString());

/// The text of the newest main log of a program ("<program>.<time>.log"), never the per-product logs
/// beside it ("<program>.install.<product>.<time>.log"): a run writes both and closes them in the same
/// instant, so by time alone either can be the newest.
QString NewestMainLogText(const QString& folder, const QString& program);
QString NewestMainLogPath(const QString& folder, const QString& program);

} // namespace BramoInstaller::TestSupport
