#include "api/AttributeConversion.h"

#include "util/DebugLog.h"

namespace BramoInstaller::Qarv {

namespace {

bool convert(const QarvAttrib& record, AttributeValue& value)
{
    switch (record.type) {
    case kQarvAttribString:
        value = std::string(record.value.string_value ? record.value.string_value : "");
        return true;
    case kQarvAttribUInt32:
        value = record.value.uint32_value;
        return true;
    case kQarvAttribInt32:
        value = record.value.int32_value;
        return true;
    case kQarvAttribUInt64:
        value = record.value.uint64_value;
        return true;
    case kQarvAttribInt64:
        value = record.value.int64_value;
        return true;
    case kQarvAttribFloat:
        value = record.value.float_value;
        return true;
    case kQarvAttribDouble:
        value = record.value.double_value;
        return true;
    default:
        return false;
    }
}

struct Unpacker
{
    QarvAttrib& record;
    void operator()(uint32_t v) const { set(kQarvAttribUInt32).uint32_value = v; }
    void operator()(int32_t v) const { set(kQarvAttribInt32).int32_value = v; }
    void operator()(uint64_t v) const { set(kQarvAttribUInt64).uint64_value = v; }
    void operator()(int64_t v) const { set(kQarvAttribInt64).int64_value = v; }
    void operator()(float v) const { set(kQarvAttribFloat).float_value = v; }
    void operator()(double v) const { set(kQarvAttribDouble).double_value = v; }
    void operator()(const std::string& v) const { set(kQarvAttribString).string_value = v.c_str(); }

    decltype(QarvAttrib::value)& set(QarvAttribType type) const
    {
        record.type = type;
        return record.value;
    }
};

} // namespace

AttributeMap gather_attribs(const QarvAttrib* attribs, uint32_t count)
{
    AttributeMap map;
    if (count == 0 || !attribs)
        return map;
    for (uint32_t i = 0; i < count; ++i) {
        const QarvAttrib& record = attribs[i];
        // A record without a name cannot be stored under one.
        const std::string key = record.key ? record.key : "";
        AttributeValue value;
        if (!record.key || !convert(record, value)) {
            debug_msg(1, "WARNING: Invalid metric type: " + key);
            continue;
        }
        map[key] = std::move(value);
    }
    return map;
}

std::vector<QarvAttrib> unpack_attribs(const AttributeMap& attribs)
{
    std::vector<QarvAttrib> records;
    records.reserve(attribs.size());
    for (const auto& [name, value] : attribs) {
        QarvAttrib record{};
        record.key = name.c_str();
        std::visit(Unpacker{record}, value);
        records.push_back(record);
    }
    return records;
}

} // namespace BramoInstaller::Qarv
