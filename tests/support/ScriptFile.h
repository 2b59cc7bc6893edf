#pragma once

#include <QByteArray>
#include <QString>

namespace BramoInstaller::TestSupport {

/// Writes a script for the interpreter (a POSIX shell unless told; the "#!" line is added) and makes it
/// executable by its owner, creating its folder; fails the calling test when that is impossible.
void WriteScript(const QString& path, const QByteArray& body, const QByteArray& interpreter = "/bin/sh");

} // namespace BramoInstaller::TestSupport
