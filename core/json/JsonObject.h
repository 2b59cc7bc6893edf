/*
 * Gives object trees and object views a narrowed interface: calls pass straight to the
 * JsonValueBase operations, so type checks, errors and iterator rules are the ones applied there.
 */
#pragma once

#include "core/json/JsonValueTemplate.h"

namespace BramoInstaller::Core::Json {

/// A JSON object: a free-standing tree when built with the default constructor, or a view of an object
/// inside another tree when obtained from GetJsonObject.
class JsonObject : public JsonValueTemplate<JsonObjectType>
{
public:
    JsonObject() = default;
    JsonObject(const JsonObject& other) = default;
    JsonObject(JsonObject&& other) = default;
    // Declaring the moves leaves copy assignment deleted, so assigning from a named object needs
    // std::move, which leaves that object moved from.
    JsonObject& operator=(JsonObject&& other) = default;
    ~JsonObject() = default;

    JsonValueBase At(const QString& key) const { return JsonValueBase::At(key); }
    JsonValueBase operator[](const QString& key) const { return JsonValueBase::At(key); }
    bool HasMember(const QString& key) const { return JsonValueBase::HasMember(key); }
    JsonMemberIterator FindMember(const QString& key) const { return JsonValueBase::FindMember(key); }
    bool EraseMember(const QString& key) { return JsonValueBase::EraseMember(key); }
    JsonMemberIterator EraseMember(JsonMemberIterator position)
    {
        return JsonValueBase::EraseMember(position);
    }
    JsonMemberIterator EraseMember(JsonMemberIterator first, JsonMemberIterator last)
    {
        return JsonValueBase::EraseMember(first, last);
    }
    void ClearObject() { JsonValueBase::ClearObject(); }
    unsigned ObjectSize() const { return JsonValueBase::ObjectSize(); }
    bool ObjectIsEmpty() const { return JsonValueBase::ObjectIsEmpty(); }
    QString Stringify(bool pretty) const { return JsonValueBase::Stringify(pretty); }
    JsonMemberIterator Begin() const { return MemberBegin(); }
    JsonMemberIterator End() const { return MemberEnd(); }
    // The lower-case pair serves range-based for. Each step yields a temporary wrapper, so a loop
    // variable may be auto or const auto& but not auto&.
    JsonMemberIterator begin() const { return MemberBegin(); }
    JsonMemberIterator end() const { return MemberEnd(); }

private:
    friend class JsonValueBase;
    // Private so that a plain view becomes an object only through JsonValueBase, whose
    // GetJsonObject checks the type first.
    explicit JsonObject(const JsonValueBase& view) : JsonValueTemplate(view) {}
};

} // namespace BramoInstaller::Core::Json
