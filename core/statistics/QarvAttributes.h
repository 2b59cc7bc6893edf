#pragma once

#include "usagedata/include/qarv/qarv.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace BramoInstaller::Core::Stat {

/// One attribute value of a usage-data metric.
using QarvValue = std::variant<uint32_t, int32_t, uint64_t, int64_t, float, double, std::string>;
/// Attributes by name; a map, so they reach the library in name order.
using QarvAttributes = std::map<std::string, QarvValue>;

/// The attributes as the library's C records. The records point into the attributes, which must stay
/// alive and unchanged while the array is used. A valueless attribute throws std::bad_variant_access.
class QarvAttribArray
{
public:
    explicit QarvAttribArray(const QarvAttributes& attributes);

    /// Null when there are no attributes.
    const QarvAttrib* Data() const { return records.empty() ? nullptr : records.data(); }
    uint32_t Count() const { return static_cast<uint32_t>(records.size()); }

private:
    std::vector<QarvAttrib> records;
};

} // namespace BramoInstaller::Core::Stat
