#pragma once

#include <QByteArray>
#include <QString>

namespace BramoInstaller::TestSupport {

/// Writes a POSIX shell script (the "#!/bin/sh" line is added) and makes it executable by its owner,
/// creating its folder; fails the calling test when that is impossible.
void WriteScript(const QString& path, const QByteArray& body);

} // namespace BramoInstaller::TestSupport
