/*
 * Reads, overwrites, extends and serialises one node of a rapidjson tree through two borrowed
 * pointers, the node and the pool of its tree. Getters check the type first and throw with the
 * view's path, while setters and inserts silently do nothing on a view that does not fit. Text and
 * subtrees to be inserted are copied into this tree's pool before they are attached.
 */
#include "core/json/JsonValueBase.h"

#include "core/exception/IndexOutOfRangeException.h"
#include "core/exception/LogicErrorException.h"
#include "core/json/JsonArray.h"
#include "core/json/JsonObject.h"
#include "core/json/JsonSerializer.h"

#include <rapidjson/stringbuffer.h>

namespace BramoInstaller::Core::Json {

namespace {

// Filling both placeholders in one arg call leaves a "%2" inside the name untouched; chained calls
// would replace it. Being noreturn, it lets the getters dereference right after their check.
[[noreturn]] void ThrowWrongType(const QString& name, const char* kind)
{
    throw LogicErrorException(QStringLiteral("JSON value '%1' is not %2").arg(name, QLatin1String(kind)));
}

// Narrows to rapidjson's 32-bit default size type, so a text must stay below 4 GiB.
rapidjson::SizeType Size(const QByteArray& utf8)
{
    return static_cast<rapidjson::SizeType>(utf8.size());
}

} // namespace

JsonValueBase::JsonValueBase() = default;

JsonValueBase::JsonValueBase(RapidValue* value, RapidAllocator* allocator, const QString& path)
    : valuePointer(value), allocatorPointer(allocator), path(path)
{
}

// Without the path, a type error from a copy names nothing. A view returned by At keeps its path,
// because C++17 builds the returned temporary in place and calls no constructor of this kind.
JsonValueBase::JsonValueBase(const JsonValueBase& other)
    : valuePointer(other.valuePointer), allocatorPointer(other.allocatorPointer)
{
}

JsonValueBase::JsonValueBase(JsonValueBase&& other) noexcept
    : valuePointer(other.valuePointer), allocatorPointer(other.allocatorPointer)
{
    other.valuePointer = nullptr;
    other.allocatorPointer = nullptr;
}

// The path stays, so a view got with At("a") and then assigned the value of "b" still reports 'a'
// in its errors.
JsonValueBase& JsonValueBase::operator=(const JsonValueBase& other)
{
    valuePointer = other.valuePointer;
    allocatorPointer = other.allocatorPointer;
    return *this;
}

JsonValueBase& JsonValueBase::operator=(JsonValueBase&& other) noexcept
{
    // Without this test a self-move would null the view's own pointers.
    if (this != &other) {
        valuePointer = other.valuePointer;
        allocatorPointer = other.allocatorPointer;
        other.valuePointer = nullptr;
        other.allocatorPointer = nullptr;
    }
    return *this;
}

JsonValueBase::~JsonValueBase() = default;

// A view of nothing answers false to every predicate, so misuse of one reaches the type errors below
// instead of a null dereference.
bool JsonValueBase::IsNull() const
{
    return valuePointer && valuePointer->IsNull();
}
bool JsonValueBase::IsFalse() const
{
    return valuePointer && valuePointer->IsFalse();
}
bool JsonValueBase::IsTrue() const
{
    return valuePointer && valuePointer->IsTrue();
}
bool JsonValueBase::IsBool() const
{
    return valuePointer && valuePointer->IsBool();
}
bool JsonValueBase::IsObject() const
{
    return valuePointer && valuePointer->IsObject();
}
bool JsonValueBase::IsArray() const
{
    return valuePointer && valuePointer->IsArray();
}
bool JsonValueBase::IsString() const
{
    return valuePointer && valuePointer->IsString();
}
bool JsonValueBase::IsNumber() const
{
    return valuePointer && valuePointer->IsNumber();
}
// The integer predicates test whether the value fits, so several can hold at once: 5 passes all
// four, -5 only IsInt and IsInt64, and 3000000000 all but IsInt.
bool JsonValueBase::IsInt() const
{
    return valuePointer && valuePointer->IsInt();
}
bool JsonValueBase::IsUint() const
{
    return valuePointer && valuePointer->IsUint();
}
bool JsonValueBase::IsInt64() const
{
    return valuePointer && valuePointer->IsInt64();
}
bool JsonValueBase::IsUint64() const
{
    return valuePointer && valuePointer->IsUint64();
}
bool JsonValueBase::IsDouble() const
{
    return valuePointer && valuePointer->IsDouble();
}

JsonValueType JsonValueBase::GetType() const
{
    // The cast relies on JsonValueType numbering its kinds as rapidjson::Type does. A view of
    // nothing reports Null here although IsNull answers false for it.
    return valuePointer ? static_cast<JsonValueType>(valuePointer->GetType()) : JsonValueType::Null;
}

bool JsonValueBase::GetBool() const
{
    if (!IsBool()) {
        ThrowWrongType(path, "bool");
    }
    return valuePointer->GetBool();
}

int JsonValueBase::GetInt() const
{
    // rapidjson itself only asserts the type, so the check has to come before the read. It also
    // rejects an integer outside the range of int.
    if (!IsInt()) {
        ThrowWrongType(path, "int");
    }
    return valuePointer->GetInt();
}

unsigned JsonValueBase::GetUint() const
{
    if (!IsUint()) {
        ThrowWrongType(path, "unsigned int");
    }
    return valuePointer->GetUint();
}

qint64 JsonValueBase::GetInt64() const
{
    if (!IsInt64()) {
        ThrowWrongType(path, "int64");
    }
    return valuePointer->GetInt64();
}

quint64 JsonValueBase::GetUint64() const
{
    if (!IsUint64()) {
        ThrowWrongType(path, "unsigned int64");
    }
    return valuePointer->GetUint64();
}

double JsonValueBase::GetDouble() const
{
    if (!IsDouble()) {
        ThrowWrongType(path, "double");
    }
    return valuePointer->GetDouble();
}

QString JsonValueBase::GetString() const
{
    if (!IsString()) {
        ThrowWrongType(path, "string");
    }
    // Given no length, fromUtf8 stops at the first NUL, even though the stored string may be
    // longer.
    return QString::fromUtf8(valuePointer->GetString());
}

JsonObject JsonValueBase::GetJsonObject() const
{
    if (!IsObject()) {
        ThrowWrongType(path, "object");
    }
    // The result shares this node and pool, so edits through it change this tree. Its path is
    // empty, so its own type errors no longer name the key.
    return JsonObject(JsonValueBase(valuePointer, allocatorPointer, QString()));
}

JsonArray JsonValueBase::GetJsonArray() const
{
    if (!IsArray()) {
        ThrowWrongType(path, "array");
    }
    return JsonArray(JsonValueBase(valuePointer, allocatorPointer, QString()));
}

// Takes the name to report, so that a lookup by key can name the key it wanted: seeking "x" in a
// number gives "JSON value 'x' is not object".
void JsonValueBase::RequireObject(const QString& name) const
{
    if (!IsObject()) {
        ThrowWrongType(name, "object");
    }
}

void JsonValueBase::RequireArray() const
{
    if (!IsArray()) {
        ThrowWrongType(path, "array");
    }
}

// Can be const because it changes the viewed node and not the view's pointers.
void JsonValueBase::SetNull() const
{
    if (valuePointer) {
        valuePointer->SetNull();
    }
}

void JsonValueBase::SetBool(bool value)
{
    if (valuePointer) {
        valuePointer->SetBool(value);
    }
}

void JsonValueBase::SetInt(int value)
{
    if (valuePointer) {
        valuePointer->SetInt(value);
    }
}

void JsonValueBase::SetUint(unsigned value)
{
    if (valuePointer) {
        valuePointer->SetUint(value);
    }
}

void JsonValueBase::SetInt64(qint64 value)
{
    if (valuePointer) {
        valuePointer->SetInt64(value);
    }
}

void JsonValueBase::SetUint64(quint64 value)
{
    if (valuePointer) {
        valuePointer->SetUint64(value);
    }
}

void JsonValueBase::SetDouble(double value)
{
    if (valuePointer) {
        valuePointer->SetDouble(value);
    }
}

void JsonValueBase::SetString(const QString& value)
{
    if (valuePointer) {
        const QByteArray utf8 = value.toUtf8();
        // The overload with an allocator copies the bytes, which is needed because utf8 dies at
        // the end of this block.
        valuePointer->SetString(utf8.constData(), Size(utf8), *allocatorPointer);
    }
}

void JsonValueBase::SetObject()
{
    if (valuePointer) {
        valuePointer->SetObject();
    }
}

void JsonValueBase::SetArray()
{
    if (valuePointer) {
        valuePointer->SetArray();
    }
}

void JsonValueBase::PushBack(const QString& text)
{
    if (!IsArray()) {
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    RapidValue element(utf8.constData(), Size(utf8), *allocatorPointer);
    // Growing the array may move its elements, so views and iterators taken before the call must
    // be fetched again. The element is moved in and left null.
    valuePointer->PushBack(element, *allocatorPointer);
}

void JsonValueBase::InsertMember(const QString& name, const QString& text)
{
    if (!IsObject()) {
        return;
    }
    const QByteArray nameUtf8 = name.toUtf8();
    const QByteArray textUtf8 = text.toUtf8();
    RapidValue memberName(nameUtf8.constData(), Size(nameUtf8), *allocatorPointer);
    RapidValue memberValue(textUtf8.constData(), Size(textUtf8), *allocatorPointer);
    // Adds without looking for the name: inserting "a" twice leaves two members, and lookups by
    // key keep finding the first.
    valuePointer->AddMember(memberName, memberValue, *allocatorPointer);
}

void JsonValueBase::InsertMember(const QString& name, JsonObject& source)
{
    AdoptMember(name, source);
}

void JsonValueBase::InsertMember(const QString& name, JsonArray& source)
{
    AdoptMember(name, source);
}

void JsonValueBase::AdoptMember(const QString& name, JsonValueBase& source)
{
    if (!IsObject() || !source.valuePointer) {
        return;
    }
    const QByteArray nameUtf8 = name.toUtf8();
    RapidValue memberName(nameUtf8.constData(), Size(nameUtf8), *allocatorPointer);
    // Copied rather than moved, since the source's nodes may lie in another pool, which can be
    // freed before this tree.
    RapidValue copy(*source.valuePointer, *allocatorPointer);
    valuePointer->AddMember(memberName, copy, *allocatorPointer);
    // Must come after the copy has read the source. The source is no longer an object or array, so
    // further inserts into it do nothing until it is made one again.
    source.valuePointer->SetNull();
}

// Array counterpart of AdoptMember, with the same copy, attach and null order.
void JsonValueBase::AdoptElement(JsonValueBase& source)
{
    if (!IsArray() || !source.valuePointer) {
        return;
    }
    RapidValue copy(*source.valuePointer, *allocatorPointer);
    valuePointer->PushBack(copy, *allocatorPointer);
    source.valuePointer->SetNull();
}

QString JsonValueBase::Stringify(bool pretty) const
{
    // A view of nothing yields a null QString, whereas a viewed JSON null yields the text "null".
    if (!valuePointer) {
        return QString();
    }
    rapidjson::StringBuffer buffer;
    SerializeJson(*valuePointer, buffer, pretty);
    return QString::fromUtf8(buffer.GetString(), static_cast<qsizetype>(buffer.GetSize()));
}

} // namespace BramoInstaller::Core::Json
