#pragma once

#include "core/json/JsonArray.h"
#include "core/json/JsonObject.h"
#include "core/json/JsonValueBase.h"

#include <QString>

namespace BramoInstaller::DataModel {

/// A list key that must hold a JSON array (another JSON type throws "JSON value '<key>' is not array"),
/// each element converted by the parser and appended, first to last. An absent key leaves the record as it
/// is. Elements are views without a path, so their type errors name no key.
template <typename Record, typename Owner, typename Arg, typename V>
void ReadStrictJsonArrayField(const QString& key, const Core::Json::JsonObject& object, Record* record,
                              void (Owner::*append)(Arg), V (*parse)(const Core::Json::JsonValueBase&))
{
    if (!object.HasMember(key)) {
        return;
    }
    const Core::Json::JsonArray array = object.At(key).GetJsonArray();
    Owner* owner = static_cast<Owner*>(record);
    const unsigned size = array.ArraySize();
    for (unsigned i = 0; i < size; ++i) {
        (owner->*append)(parse(array.At(i)));
    }
}

} // namespace BramoInstaller::DataModel
