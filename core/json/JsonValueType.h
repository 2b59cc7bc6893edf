#pragma once

namespace BramoInstaller::Core::Json {

/// The kinds of JSON value, numbered as rapidjson numbers them.
enum class JsonValueType : int
{
    Null = 0,
    False = 1,
    True = 2,
    Object = 3,
    Array = 4,
    String = 5,
    Number = 6,
};

} // namespace BramoInstaller::Core::Json
