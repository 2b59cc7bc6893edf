#pragma once

#include "tests/support/TempSystemRoot.h"
#include "tests/support/TestCertificateAuthority.h"

#include <QString>
#include <QStringList>

namespace BramoInstaller::TestSupport {

/// Prepares a machine for a program shipped the way a product ships it: the process runs in the user role
/// with the machine's "tmp" folder as its temporary folder, nothing reachable off the machine and no proxy
/// or elevation command inherited; the authority's root is trusted; the named files of the build's program
/// folder are copied into folder. Empty on success, else what failed.
QString PrepareShippedProgram(TempSystemRoot& machine, TestCertificateAuthority& authority,
                              const QString& folder, const QStringList& files);

/// Every log file below the folder whose name starts with the prefix, joined.
QString AllLogsBelow(const QString& folder, const QString& prefix);

/// Empty when the program's library search path is only its own folder, as RPATH (so LD_LIBRARY_PATH
/// cannot take precedence); else what readelf shows instead.
QString OriginRpathProblem(const QString& program);

} // namespace BramoInstaller::TestSupport
