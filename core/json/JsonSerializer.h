#pragma once

#include "core/json/JsonRapidTypes.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/writer.h>

namespace BramoInstaller::Core::Json {

/// Writes a value as UTF-8 JSON text to a rapidjson output stream: compact, or with rapidjson's default
/// pretty format (4 spaces a level). False when rapidjson refuses a value (a NaN or infinite double), in
/// which case the stream holds an incomplete text.
template <typename OutputStream>
bool SerializeJson(const RapidValue& value, OutputStream& stream, bool pretty)
{
    using Encoding = rapidjson::UTF8<>;
    if (pretty) {
        rapidjson::PrettyWriter<OutputStream, Encoding, Encoding, rapidjson::CrtAllocator> writer(stream);
        return value.Accept(writer);
    }
    rapidjson::Writer<OutputStream, Encoding, Encoding, rapidjson::CrtAllocator> writer(stream);
    return value.Accept(writer);
}

} // namespace BramoInstaller::Core::Json
