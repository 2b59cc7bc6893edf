#include "core/statistics/QarvAttributes.h"

namespace BramoInstaller::Core::Stat {

namespace {

struct RecordFiller
{
    QarvAttrib& record;

    void operator()(uint32_t value) { Set(kQarvAttribUInt32, record.value.uint32_value, value); }
    void operator()(int32_t value) { Set(kQarvAttribInt32, record.value.int32_value, value); }
    void operator()(uint64_t value) { Set(kQarvAttribUInt64, record.value.uint64_value, value); }
    void operator()(int64_t value) { Set(kQarvAttribInt64, record.value.int64_value, value); }
    void operator()(float value) { Set(kQarvAttribFloat, record.value.float_value, value); }
    void operator()(double value) { Set(kQarvAttribDouble, record.value.double_value, value); }
    void operator()(const std::string& value)
    {
        Set(kQarvAttribString, record.value.string_value, value.c_str());
    }

    template <typename Field, typename Value> void Set(QarvAttribType type, Field& field, Value value)
    {
        record.type = type;
        field = value;
    }
};

} // namespace

QarvAttribArray::QarvAttribArray(const QarvAttributes& attributes)
{
    records.reserve(attributes.size());
    for (const auto& [key, value] : attributes) {
        QarvAttrib record{};
        record.key = key.c_str();
        std::visit(RecordFiller{record}, value);
        records.push_back(record);
    }
}

} // namespace BramoInstaller::Core::Stat
