#pragma once

#include "core/version/VersionRange.h"

#include <QString>

namespace BramoInstaller::DataModel {

/// A version range as manifests write it: bracket notation, or a bare version meaning exactly that version
/// ("1.2" reads as "[1.2]"). Throws the range parser's LogicErrorException for a malformed text.
Core::VersionRange ParseVersionRangeText(const QString& text);

} // namespace BramoInstaller::DataModel
