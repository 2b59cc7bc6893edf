#pragma once

#include "core/json/JsonIterator.h"
#include "core/json/JsonRapidTypes.h"
#include "core/json/JsonValueType.h"

#include <QString>
#include <QtGlobal>

namespace BramoInstaller::Core::Json {

class JsonMemberWrapper;
class JsonValueWrapper;
template <typename Tag> class JsonValueTemplate;
struct JsonObjectType;
struct JsonArrayType;
class JsonObject;
class JsonArray;

using JsonMemberIterator = JsonIterator<JsonMemberWrapper, RapidMemberIterator>;
using JsonValueIterator = JsonIterator<JsonValueWrapper, RapidElementIterator>;

/// A non-owning view of one JSON value inside a tree held by a JsonDocument, a JsonObject or a JsonArray.
/// Misuse (a value of the wrong type, a missing member, an index past the end) throws
/// Core::LogicErrorException or Core::IndexOutOfRangeException naming the view's path; the path is the
/// member key for views obtained with At or operator[] by key and empty for every other view.
/// A view must not outlive the owner of its tree; nothing a view does frees pool memory.
class JsonValueBase
{
public:
    /// A view of nothing; it may only be assigned, copied or destroyed.
    JsonValueBase();
    /// Views the same value; the copy's path is empty.
    JsonValueBase(const JsonValueBase& other);
    /// Takes the other's value; the other then views nothing. The new view's path is empty.
    JsonValueBase(JsonValueBase&& other) noexcept;
    /// Views the other's value; this view keeps its own path.
    JsonValueBase& operator=(const JsonValueBase& other);
    /// Takes the other's value and leaves it viewing nothing; this view keeps its own path.
    JsonValueBase& operator=(JsonValueBase&& other) noexcept;
    ~JsonValueBase();

    bool IsNull() const;
    bool IsFalse() const;
    bool IsTrue() const;
    bool IsBool() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsInt() const;
    bool IsUint() const;
    bool IsInt64() const;
    bool IsUint64() const;
    bool IsDouble() const;
    JsonValueType GetType() const;

    bool GetBool() const;
    int GetInt() const;
    unsigned GetUint() const;
    qint64 GetInt64() const;
    quint64 GetUint64() const;
    /// Only a number written with a fraction or an exponent is a double; integers are not converted.
    double GetDouble() const;
    /// The text up to its first NUL character.
    QString GetString() const;
    JsonObject GetJsonObject() const;
    JsonArray GetJsonArray() const;

    // Object operations. Those taking a key name the key in their type error, the others the path.
    bool HasMember(const QString& key) const;
    /// The first member with the key (keys compare as UTF-8 bytes), or MemberEnd.
    JsonMemberIterator FindMember(const QString& key) const;
    bool EraseMember(const QString& key);
    /// Remove one member or a range, keeping the order of the rest; the result stands where the first
    /// removed member stood.
    JsonMemberIterator EraseMember(JsonMemberIterator position);
    JsonMemberIterator EraseMember(JsonMemberIterator first, JsonMemberIterator last);
    JsonValueBase At(const QString& key) const;
    JsonValueBase operator[](const QString& key) const;
    unsigned ObjectSize() const;
    bool ObjectIsEmpty() const;
    void ClearObject();
    JsonMemberIterator MemberBegin() const;
    JsonMemberIterator MemberEnd() const;

    // Array operations.
    unsigned ArraySize() const;
    bool ArrayIsEmpty() const;
    void ClearArray();
    /// Removes the last element; nothing happens to an empty array.
    void PopBack();
    JsonValueIterator ValueBegin() const;
    JsonValueIterator ValueEnd() const;
    JsonValueIterator EraseElement(JsonValueIterator position);
    JsonValueIterator EraseElement(JsonValueIterator first, JsonValueIterator last);
    JsonValueBase At(unsigned index) const;
    JsonValueBase operator[](unsigned index) const;

    // Building: each setter overwrites the value in place, whatever it was.
    void SetNull() const;
    void SetBool(bool value);
    void SetInt(int value);
    void SetUint(unsigned value);
    void SetInt64(qint64 value);
    void SetUint64(quint64 value);
    void SetDouble(double value);
    /// Stores a copy of the UTF-8 text in the tree's allocator.
    void SetString(const QString& value);
    void SetObject();
    void SetArray();
    /// Appends a string element when this is an array; otherwise nothing happens.
    void PushBack(const QString& text);
    /// Appends a string member when this is an object (an existing member of the name stays); otherwise
    /// nothing happens.
    void InsertMember(const QString& name, const QString& text);
    /// Appends a member holding a deep copy of the source's value and sets the source to null, when this is
    /// an object; otherwise nothing happens and the source is unchanged.
    void InsertMember(const QString& name, JsonObject& source);
    void InsertMember(const QString& name, JsonArray& source);

    /// The value as JSON text: compact, or indented by 4 spaces a level; non-ASCII text stays unescaped.
    QString Stringify(bool pretty) const;

protected:
    JsonValueBase(RapidValue* value, RapidAllocator* allocator, const QString& path);

    RapidValue* GetValuePointer() const { return valuePointer; }
    void SetValuePointer(RapidValue* value) { valuePointer = value; }
    RapidAllocator* GetAllocatorPointer() const { return allocatorPointer; }
    void SetAllocatorPointer(RapidAllocator* allocator) { allocatorPointer = allocator; }

    /// Appends a deep copy of the source's value (to an array, or as a member when a name is given) and
    /// nulls the source; nothing happens when this value is not of the needed kind.
    void AdoptMember(const QString& name, JsonValueBase& source);
    void AdoptElement(JsonValueBase& source);

private:
    friend class JsonMemberWrapper;
    friend class JsonMembers;

    void RequireObject(const QString& name) const;
    void RequireArray() const;
    RapidMemberIterator FindKey(const QString& key) const;

    RapidValue* valuePointer = nullptr;
    RapidAllocator* allocatorPointer = nullptr;
    QString path;
};

} // namespace BramoInstaller::Core::Json

// The iterator element types need the complete view above; callers of MemberBegin and ValueBegin need
// them complete too, so they come with this header.
#include "core/json/JsonMemberWrapper.h"
#include "core/json/JsonValueWrapper.h"
