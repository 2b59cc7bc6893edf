#pragma once

#include "core/json/JsonValueBase.h"

namespace BramoInstaller::Core::Json {

/// What an array iterator yields: a view of the current element, with an empty path.
class JsonValueWrapper : public JsonValueBase
{
public:
    JsonValueWrapper(RapidElementIterator element, RapidAllocator* allocator)
        : JsonValueBase(element, allocator, QString())
    {
    }
};

} // namespace BramoInstaller::Core::Json
