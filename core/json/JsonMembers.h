#pragma once

#include "core/json/JsonKeys.h"
#include "core/json/JsonValueBase.h"

#include <array>

namespace BramoInstaller::Core::Json {

/// The members of one object that a reader looks for, found in one pass over the object: for each key of
/// the table, the first member of that name (as HasMember and At find it); names not in the table are
/// passed over. A view like any other: it must not outlive the tree.
class JsonMembers
{
public:
    /// A value that is no object throws LogicErrorException "JSON value '<first key>' is not object", the
    /// error HasMember gives for the first key a reader asks for.
    JsonMembers(const JsonValueBase& object, const JsonKeys& keys);

    bool Has(int key) const { return values[static_cast<size_t>(key)] != nullptr; }
    /// A view of the member's value with the key as its path; IndexOutOfRangeException as At by key when
    /// the object has no such member.
    JsonValueBase At(int key) const;
    const QString& Name(int key) const { return keys.Name(key); }

private:
    const JsonKeys& keys;
    RapidAllocator* allocator = nullptr;
    // Only the first keys.Size() entries are used (and set).
    std::array<RapidValue*, JsonKeys::maximumKeys> values;
};

} // namespace BramoInstaller::Core::Json
