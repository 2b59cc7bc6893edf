#pragma once

#include "core/exception/ManifestSchemaException.h"
#include "core/json/JsonArray.h"
#include "core/json/JsonObject.h"
#include "core/json/JsonValueBase.h"
#include "core/manifest/EnumNameTables.h"
#include "core/manifest/reader/SchemaTypeName.h"

#include <QStringList>

#include <type_traits>

// The field readers every manifest deserializer uses, one call per key:
// - ReadJsonField moves one member into the record through one protected setter;
// - ReadJsonArrayField moves a list into the record through one append member, element by element; a
//   lone value where the list is expected counts as a list of one.
// An absent key that is required throws ManifestSchemaException naming the record type at whose level the
// key is read (the class that declares the store member, unless a Schema type is given explicitly); a value
// of the wrong JSON type throws the JSON wrapper's LogicErrorException. Nothing is caught or logged here.
namespace BramoInstaller::DataModel {

namespace Detail {

template <typename Schema> [[noreturn]] void ThrowMissing(const QString& key)
{
    throw ManifestSchemaException(
        QStringLiteral("'%1' field '%2' not found").arg(SchemaTypeName<Schema>::Get(), key));
}

template <typename Schema> [[noreturn]] void ThrowEnumMissing(const QString& key)
{
    throw ManifestSchemaException(
        QStringLiteral("%1 field '%2' is not found.").arg(SchemaTypeName<Schema>::Get(), key));
}

inline bool IsRequired(const QStringList& required, const QString& key)
{
    return required.contains(key, Qt::CaseSensitive);
}

template <typename V> using Getter = V (Core::Json::JsonValueBase::*)() const;
template <typename Sub> using SubReader = Sub (*)(const Core::Json::JsonObject&);

template <typename V> V ReadValue(const Core::Json::JsonValueBase& value, Getter<V> getter)
{
    return (value.*getter)();
}

template <typename Sub> Sub ReadValue(const Core::Json::JsonValueBase& value, SubReader<Sub> reader)
{
    return reader(value.GetJsonObject());
}

} // namespace Detail

/// Scalar field: a string, boolean, int or int64 member read with a JsonValueBase getter.
template <typename Schema = void, typename Record, typename Owner, typename Arg, typename V>
void ReadJsonField(const QString& key, Record* record, const Core::Json::JsonObject& object,
                   void (Owner::*setter)(Arg), Detail::Getter<V> getter, const QStringList& required)
{
    using S = std::conditional_t<std::is_void_v<Schema>, Owner, Schema>;
    if (object.HasMember(key)) {
        const V value = Detail::ReadValue(object.At(key), getter);
        (static_cast<Owner*>(record)->*setter)(value);
        return;
    }
    if (Detail::IsRequired(required, key)) {
        Detail::ThrowMissing<S>(key);
    }
}

/// Object field: a nested record read from a JSON object by its sub-record reader.
template <typename Schema = void, typename Record, typename Owner, typename Arg, typename Sub>
void ReadJsonField(const QString& key, Record* record, const Core::Json::JsonObject& object,
                   void (Owner::*setter)(Arg), Detail::SubReader<Sub> reader, const QStringList& required)
{
    using S = std::conditional_t<std::is_void_v<Schema>, Owner, Schema>;
    if (object.HasMember(key)) {
        const Sub value = Detail::ReadValue(object.At(key), reader);
        (static_cast<Owner*>(record)->*setter)(value);
        return;
    }
    if (Detail::IsRequired(required, key)) {
        Detail::ThrowMissing<S>(key);
    }
}

/// Enumeration field, table variant: the text, in any letter case, looked up in the name table; a text not
/// in the table counts as an absent key.
template <typename Schema = void, typename Record, typename Owner, typename Arg, typename E>
void ReadJsonField(const QString& key, Record* record, const Core::Json::JsonObject& object,
                   void (Owner::*setter)(Arg), const EnumNameTable<E>& table, const QStringList& required)
{
    using S = std::conditional_t<std::is_void_v<Schema>, Owner, Schema>;
    if (object.HasMember(key)) {
        const QString text = object.At(key).GetString().toLower();
        const auto found = table.constFind(text);
        if (found != table.constEnd()) {
            (static_cast<Owner*>(record)->*setter)(found.value());
            return;
        }
    }
    if (Detail::IsRequired(required, key)) {
        Detail::ThrowEnumMissing<S>(key);
    }
}

/// Enumeration field, conversion variant: the text handed unchanged to the conversion function, whose
/// exception passes through.
template <typename Schema = void, typename Record, typename Owner, typename Arg, typename E>
void ReadJsonField(const QString& key, Record* record, const Core::Json::JsonObject& object,
                   void (Owner::*setter)(Arg), E (*convert)(const QString&), const QStringList& required)
{
    using S = std::conditional_t<std::is_void_v<Schema>, Owner, Schema>;
    if (object.HasMember(key)) {
        const E value = convert(object.At(key).GetString());
        (static_cast<Owner*>(record)->*setter)(value);
        return;
    }
    if (Detail::IsRequired(required, key)) {
        Detail::ThrowEnumMissing<S>(key);
    }
}

/// Object or scalar list: one append per element of an array, first to last, or one append for a lone value.
template <typename Schema = void, typename Record, typename Owner, typename Arg, typename Reader>
void ReadJsonArrayField(const QString& key, const Core::Json::JsonObject& object, Record* record,
                        void (Owner::*append)(Arg), Reader reader, const QStringList& required)
{
    using S = std::conditional_t<std::is_void_v<Schema>, Owner, Schema>;
    if (!object.HasMember(key)) {
        if (Detail::IsRequired(required, key)) {
            Detail::ThrowMissing<S>(key);
        }
        return;
    }
    Owner* owner = static_cast<Owner*>(record);
    const Core::Json::JsonValueBase member = object.At(key);
    if (!member.IsArray()) {
        (owner->*append)(Detail::ReadValue(member, reader));
        return;
    }
    const unsigned size = member.ArraySize();
    for (unsigned i = 0; i < size; ++i) {
        // Elements are read as views without a path, so their messages name no key.
        const Core::Json::JsonValueBase element(member.At(i));
        (owner->*append)(Detail::ReadValue(element, reader));
    }
}

} // namespace BramoInstaller::DataModel
