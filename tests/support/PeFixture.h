#pragma once

#include <QString>

#include <array>

namespace BramoInstaller::TestSupport {

/// Builds a real PE image at path whose version resource carries the four file-version words, with the
/// MinGW resource compiler and linker (x86_64-w64-mingw32-windres, -ld). Fails the calling test when the
/// tools are missing or fail.
void BuildPeWithFileVersion(const QString& path, const std::array<quint16, 4>& words);

/// Builds a real PE image at path with no resources at all.
void BuildPeWithoutResources(const QString& path);

} // namespace BramoInstaller::TestSupport
