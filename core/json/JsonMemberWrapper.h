#pragma once

#include "core/json/JsonValueBase.h"

namespace BramoInstaller::Core::Json {

/// What an object iterator yields: views of the current member's name (a JSON string) and value, both
/// with an empty path.
class JsonMemberWrapper
{
public:
    JsonMemberWrapper(RapidMemberIterator member, RapidAllocator* allocator)
        : name(&member->name, allocator, QString()), value(&member->value, allocator, QString())
    {
    }

    const JsonValueBase& GetName() const { return name; }
    const JsonValueBase& GetValue() const { return value; }
    JsonValueBase& GetValue() { return value; }

private:
    JsonValueBase name;
    JsonValueBase value;
};

} // namespace BramoInstaller::Core::Json
