#pragma once

#include "core/json/JsonObject.h"
#include "core/json/JsonValueTemplate.h"

namespace BramoInstaller::Core::Json {

/// A JSON array: a free-standing tree when built with the default constructor, or a view of an array
/// inside another tree when obtained from GetJsonArray.
class JsonArray : public JsonValueTemplate<JsonArrayType>
{
public:
    JsonArray() = default;
    JsonArray(const JsonArray& other) = default;
    JsonArray(JsonArray&& other) = default;
    JsonArray& operator=(JsonArray&& other) = default;
    ~JsonArray() = default;

    JsonValueBase At(unsigned index) const { return JsonValueBase::At(index); }
    JsonValueBase operator[](unsigned index) const { return JsonValueBase::At(index); }
    unsigned ArraySize() const { return JsonValueBase::ArraySize(); }
    bool ArrayIsEmpty() const { return JsonValueBase::ArrayIsEmpty(); }
    void ClearArray() { JsonValueBase::ClearArray(); }
    void PopBack() { JsonValueBase::PopBack(); }
    JsonValueIterator EraseElement(JsonValueIterator position)
    {
        return JsonValueBase::EraseElement(position);
    }
    JsonValueIterator EraseElement(JsonValueIterator first, JsonValueIterator last)
    {
        return JsonValueBase::EraseElement(first, last);
    }
    QString Stringify(bool pretty) const { return JsonValueBase::Stringify(pretty); }
    JsonValueIterator Begin() const { return ValueBegin(); }
    JsonValueIterator End() const { return ValueEnd(); }
    JsonValueIterator begin() const { return ValueBegin(); }
    JsonValueIterator end() const { return ValueEnd(); }

    using JsonValueBase::PushBack;
    /// Appends a deep copy of the source's value and sets the source to null, when this is an array;
    /// otherwise nothing happens and the source is unchanged.
    void PushBack(JsonObject& source) { AdoptElement(source); }
    void PushBack(JsonArray& source) { AdoptElement(source); }

protected:
    friend class JsonValueBase;
    explicit JsonArray(const JsonValueBase& view) : JsonValueTemplate(view) {}
};

} // namespace BramoInstaller::Core::Json
