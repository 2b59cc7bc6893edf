#pragma once

#include "api/AttributeValue.h"
#include "util/TimePoint.h"

#include <ostream>
#include <vector>

namespace BramoInstaller::Qarv {

/// One measured value as an OTLP receiver sees it.
struct QARV_EXPORT DataPoint
{
    AttributeValue value = uint32_t{0};
    AttributeMap attribs;
    TimePoint start_time_unix_nano{};
    TimePoint time_unix_nano{};

    DataPoint() = default;
    DataPoint(const DataPoint&) = default;
    DataPoint& operator=(const DataPoint&) = default;
    DataPoint(DataPoint&& other) noexcept;
    DataPoint& operator=(DataPoint&& other) noexcept;
};

using DataPoints = std::vector<DataPoint>;

/// The text form of the debug log, indented by tab().
QARV_EXPORT std::ostream& operator<<(std::ostream& out, const AttributeValue& value);
QARV_EXPORT std::ostream& operator<<(std::ostream& out, const AttributeMap& attribs);
QARV_EXPORT std::ostream& operator<<(std::ostream& out, const DataPoint& point);
QARV_EXPORT std::ostream& operator<<(std::ostream& out, const DataPoints& points);

} // namespace BramoInstaller::Qarv
