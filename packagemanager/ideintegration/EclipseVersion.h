#pragma once

#include "core/version/Version.h"

#include <QString>

namespace BramoInstaller::PackageManager::IDEIntegration {

/// Reads a version text an Eclipse director printed: as a version of ours, else as an Eclipse version
/// (major.minor.micro.qualifier); the empty version when neither reads. Throws nothing.
Core::Version ParseEclipseVersion(const QString& text);

} // namespace BramoInstaller::PackageManager::IDEIntegration
