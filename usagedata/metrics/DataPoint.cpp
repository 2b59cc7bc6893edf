#include "metrics/DataPoint.h"

#include "metrics/TextForm.h"

namespace BramoInstaller::Qarv {

DataPoint::DataPoint(DataPoint&& other) noexcept
{
    *this = std::move(other);
}

DataPoint& DataPoint::operator=(DataPoint&& other) noexcept
{
    if (this != &other) {
        value = std::move(other.value);
        attribs = std::move(other.attribs);
        start_time_unix_nano = other.start_time_unix_nano;
        time_unix_nano = other.time_unix_nano;
        other.value = uint32_t{0};
        other.attribs.clear();
        other.start_time_unix_nano = TimePoint{};
        other.time_unix_nano = TimePoint{};
    }
    return *this;
}

std::ostream& operator<<(std::ostream& out, const AttributeValue& value)
{
    std::visit([&out](const auto& alternative) { out << alternative; }, value);
    return out;
}

std::ostream& operator<<(std::ostream& out, const AttributeMap& attribs)
{
    return writeContainer(out, attribs, '{', '}',
                          [&out](const auto& entry) { out << tab() << entry.first << ": " << entry.second; });
}

std::ostream& operator<<(std::ostream& out, const DataPoint& point)
{
    out << tab() << "value: " << point.value << '\n';
    out << tab() << "start_time_unix_nano: " << time_to_string(point.start_time_unix_nano) << '\n';
    out << tab() << "time_unix_nano: " << time_to_string(point.time_unix_nano) << '\n';
    out << tab() << "attribs:" << '\n';
    return out << point.attribs;
}

std::ostream& operator<<(std::ostream& out, const DataPoints& points)
{
    return writeContainer(out, points, '{', '}', [&out](const DataPoint& point) { out << point; });
}

} // namespace BramoInstaller::Qarv
