#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace BramoInstaller::Qarv {

/// One attribute value; the alternatives' order is fixed (index 0 to 6).
using AttributeValue = std::variant<uint32_t, int32_t, uint64_t, int64_t, float, double, std::string>;

/// Attribute name to value, names in ascending byte order, one entry per name.
using AttributeMap = std::map<std::string, AttributeValue>;

} // namespace BramoInstaller::Qarv
