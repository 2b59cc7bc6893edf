#pragma once

#include "core/exception/ManifestSchemaException.h"
#include "core/json/JsonArray.h"
#include "core/json/JsonMembers.h"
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
// Each comes in two forms with the same rules: by key on an object (with a list of required keys), and by
// key number on the JsonMembers that one pass over the object found (with a required flag), for readers of
// objects with many keys.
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

inline bool IsRequired(bool required, const QString&)
{
    return required;
}

/// One key of an object, looked up by name.
class KeyOfObject
{
public:
    KeyOfObject(const Core::Json::JsonObject& object, const QString& key) : object(object), key(key) {}
    bool Has() const { return object.HasMember(key); }
    Core::Json::JsonValueBase Get() const { return object.At(key); }
    const QString& Name() const { return key; }

private:
    const Core::Json::JsonObject& object;
    const QString& key;
};

/// One key of the members found in one pass.
class KeyOfMembers
{
public:
    KeyOfMembers(const Core::Json::JsonMembers& members, int key) : members(members), key(key) {}
    bool Has() const { return members.Has(key); }
    Core::Json::JsonValueBase Get() const { return members.At(key); }
    const QString& Name() const { return members.Name(key); }

private:
    const Core::Json::JsonMembers& members;
    int key;
};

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

template <typename Schema, typename Owner>
using SchemaOf = std::conditional_t<std::is_void_v<Schema>, Owner, Schema>;

/// Scalar and object fields.
template <typename S, typename Source, typename Required, typename Record, typename Owner, typename Arg,
          typename Reader>
void ReadField(const Source& source, Record* record, void (Owner::*setter)(Arg), Reader reader,
               const Required& required)
{
    if (source.Has()) {
        const auto value = ReadValue(source.Get(), reader);
        (static_cast<Owner*>(record)->*setter)(value);
        return;
    }
    if (IsRequired(required, source.Name())) {
        ThrowMissing<S>(source.Name());
    }
}

/// Enumeration by name table: a text not in the table counts as an absent key.
template <typename S, typename Source, typename Required, typename Record, typename Owner, typename Arg,
          typename E>
void ReadEnumField(const Source& source, Record* record, void (Owner::*setter)(Arg),
                   const EnumNameTable<E>& table, const Required& required)
{
    if (source.Has()) {
        const QString text = source.Get().GetString().toLower();
        const auto found = table.constFind(text);
        if (found != table.constEnd()) {
            (static_cast<Owner*>(record)->*setter)(found.value());
            return;
        }
    }
    if (IsRequired(required, source.Name())) {
        ThrowEnumMissing<S>(source.Name());
    }
}

/// Enumeration by conversion function, whose exception passes through.
template <typename S, typename Source, typename Required, typename Record, typename Owner, typename Arg,
          typename E>
void ReadEnumField(const Source& source, Record* record, void (Owner::*setter)(Arg),
                   E (*convert)(const QString&), const Required& required)
{
    if (source.Has()) {
        const E value = convert(source.Get().GetString());
        (static_cast<Owner*>(record)->*setter)(value);
        return;
    }
    if (IsRequired(required, source.Name())) {
        ThrowEnumMissing<S>(source.Name());
    }
}

template <typename S, typename Source, typename Required, typename Record, typename Owner, typename Arg,
          typename Reader>
void ReadArrayField(const Source& source, Record* record, void (Owner::*append)(Arg), Reader reader,
                    const Required& required)
{
    if (!source.Has()) {
        if (IsRequired(required, source.Name())) {
            ThrowMissing<S>(source.Name());
        }
        return;
    }
    Owner* owner = static_cast<Owner*>(record);
    const Core::Json::JsonValueBase member = source.Get();
    if (!member.IsArray()) {
        (owner->*append)(ReadValue(member, reader));
        return;
    }
    const unsigned size = member.ArraySize();
    for (unsigned i = 0; i < size; ++i) {
        // Elements are read as views without a path, so their messages name no key.
        const Core::Json::JsonValueBase element(member.At(i));
        (owner->*append)(ReadValue(element, reader));
    }
}

} // namespace Detail

/// Scalar field: a string, boolean, int or int64 member read with a JsonValueBase getter.
template <typename Schema = void, typename Record, typename Owner, typename Arg, typename V>
void ReadJsonField(const QString& key, Record* record, const Core::Json::JsonObject& object,
                   void (Owner::*setter)(Arg), Detail::Getter<V> getter, const QStringList& required)
{
    Detail::ReadField<Detail::SchemaOf<Schema, Owner>>(Detail::KeyOfObject(object, key), record, setter,
                                                       getter, required);
}
template <typename Schema = void, typename Record, typename Owner, typename Arg, typename V>
void ReadJsonField(const Core::Json::JsonMembers& members, int key, Record* record,
                   void (Owner::*setter)(Arg), Detail::Getter<V> getter, bool required = false)
{
    Detail::ReadField<Detail::SchemaOf<Schema, Owner>>(Detail::KeyOfMembers(members, key), record, setter,
                                                       getter, required);
}

/// Object field: a nested record read from a JSON object by its sub-record reader.
template <typename Schema = void, typename Record, typename Owner, typename Arg, typename Sub>
void ReadJsonField(const QString& key, Record* record, const Core::Json::JsonObject& object,
                   void (Owner::*setter)(Arg), Detail::SubReader<Sub> reader, const QStringList& required)
{
    Detail::ReadField<Detail::SchemaOf<Schema, Owner>>(Detail::KeyOfObject(object, key), record, setter,
                                                       reader, required);
}
template <typename Schema = void, typename Record, typename Owner, typename Arg, typename Sub>
void ReadJsonField(const Core::Json::JsonMembers& members, int key, Record* record,
                   void (Owner::*setter)(Arg), Detail::SubReader<Sub> reader, bool required = false)
{
    Detail::ReadField<Detail::SchemaOf<Schema, Owner>>(Detail::KeyOfMembers(members, key), record, setter,
                                                       reader, required);
}

/// Enumeration field, table variant: the text, in any letter case, looked up in the name table; a text not
/// in the table counts as an absent key.
template <typename Schema = void, typename Record, typename Owner, typename Arg, typename E>
void ReadJsonField(const QString& key, Record* record, const Core::Json::JsonObject& object,
                   void (Owner::*setter)(Arg), const EnumNameTable<E>& table, const QStringList& required)
{
    Detail::ReadEnumField<Detail::SchemaOf<Schema, Owner>>(Detail::KeyOfObject(object, key), record, setter,
                                                           table, required);
}
template <typename Schema = void, typename Record, typename Owner, typename Arg, typename E>
void ReadJsonField(const Core::Json::JsonMembers& members, int key, Record* record,
                   void (Owner::*setter)(Arg), const EnumNameTable<E>& table, bool required = false)
{
    Detail::ReadEnumField<Detail::SchemaOf<Schema, Owner>>(Detail::KeyOfMembers(members, key), record, setter,
                                                           table, required);
}

/// Enumeration field, conversion variant: the text handed unchanged to the conversion function, whose
/// exception passes through.
template <typename Schema = void, typename Record, typename Owner, typename Arg, typename E>
void ReadJsonField(const QString& key, Record* record, const Core::Json::JsonObject& object,
                   void (Owner::*setter)(Arg), E (*convert)(const QString&), const QStringList& required)
{
    Detail::ReadEnumField<Detail::SchemaOf<Schema, Owner>>(Detail::KeyOfObject(object, key), record, setter,
                                                           convert, required);
}
template <typename Schema = void, typename Record, typename Owner, typename Arg, typename E>
void ReadJsonField(const Core::Json::JsonMembers& members, int key, Record* record,
                   void (Owner::*setter)(Arg), E (*convert)(const QString&), bool required = false)
{
    Detail::ReadEnumField<Detail::SchemaOf<Schema, Owner>>(Detail::KeyOfMembers(members, key), record, setter,
                                                           convert, required);
}

/// Object or scalar list: one append per element of an array, first to last, or one append for a lone value.
template <typename Schema = void, typename Record, typename Owner, typename Arg, typename Reader>
void ReadJsonArrayField(const QString& key, const Core::Json::JsonObject& object, Record* record,
                        void (Owner::*append)(Arg), Reader reader, const QStringList& required)
{
    Detail::ReadArrayField<Detail::SchemaOf<Schema, Owner>>(Detail::KeyOfObject(object, key), record, append,
                                                            reader, required);
}
template <typename Schema = void, typename Record, typename Owner, typename Arg, typename Reader>
void ReadJsonArrayField(const Core::Json::JsonMembers& members, int key, Record* record,
                        void (Owner::*append)(Arg), Reader reader, bool required = false)
{
    Detail::ReadArrayField<Detail::SchemaOf<Schema, Owner>>(Detail::KeyOfMembers(members, key), record,
                                                            append, reader, required);
}

} // namespace BramoInstaller::DataModel
