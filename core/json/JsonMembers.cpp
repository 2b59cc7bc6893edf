/*
 * Resolves a reader's whole key table in one pass over an object, keeping one pointer per key
 * number that At later turns into a view.
 */
#include "core/json/JsonMembers.h"

#include "core/exception/IndexOutOfRangeException.h"
#include "core/exception/LogicErrorException.h"

#include <algorithm>

namespace BramoInstaller::Core::Json {

JsonMembers::JsonMembers(const JsonValueBase& object, const JsonKeys& keys)
    : keys(keys), allocator(object.GetAllocatorPointer())
{
    // The array has no initializer, so the slots in use must be null before the pass tests them.
    std::fill_n(values.begin(), keys.Size(), nullptr);
    RapidValue* value = object.GetValuePointer();
    if (!value || !value->IsObject()) {
        throw LogicErrorException(
            QStringLiteral("JSON value '%1' is not object").arg(keys.Size() > 0 ? keys.Name(0) : QString()));
    }
    for (auto member = value->MemberBegin(); member != value->MemberEnd(); ++member) {
        const int key = keys.Find(member->name.GetString(), member->name.GetStringLength());
        // The null test keeps the first of duplicate members.
        if (key >= 0 && !values[static_cast<size_t>(key)]) {
            values[static_cast<size_t>(key)] = &member->value;
        }
    }
}

JsonValueBase JsonMembers::At(int key) const
{
    // The key must be below keys.Size(); later slots were never set.
    RapidValue* value = values[static_cast<size_t>(key)];
    if (!value) {
        throw IndexOutOfRangeException(QStringLiteral("'%1':Out of range look up").arg(keys.Name(key)));
    }
    return JsonValueBase(value, allocator, keys.Name(key));
}

} // namespace BramoInstaller::Core::Json
