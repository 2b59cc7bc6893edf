#pragma once

#include "api/AttributeValue.h"

#include <qarv/qarv.h>

#include <vector>

// Conversions between the C boundary's attribute arrays and the library's attribute maps.
namespace BramoInstaller::Qarv {

/// The array as a map; the last record of a name wins, records with an unknown tag are skipped with a
/// warning. A count of 0 reads nothing.
QARV_EXPORT AttributeMap gather_attribs(const QarvAttrib* attribs, uint32_t count);

/// One record per entry, in map order. The records point into the map: valid only while it is alive and
/// unchanged.
QARV_EXPORT std::vector<QarvAttrib> unpack_attribs(const AttributeMap& attribs);

} // namespace BramoInstaller::Qarv
