// The object and array operations of JsonValueBase.
#include "core/json/JsonValueBase.h"

#include "core/exception/IndexOutOfRangeException.h"

namespace BramoInstaller::Core::Json {

RapidMemberIterator JsonValueBase::FindKey(const QString& key) const
{
    RequireObject(key);
    // Compared as UTF-8 bytes; rapidjson walks from the first member, so the first of duplicates wins.
    const QByteArray utf8 = key.toUtf8();
    const RapidValue name(
        rapidjson::StringRef(utf8.constData(), static_cast<rapidjson::SizeType>(utf8.size())));
    return valuePointer->FindMember(name);
}

bool JsonValueBase::HasMember(const QString& key) const
{
    const RapidMemberIterator member = FindKey(key);
    return member != valuePointer->MemberEnd();
}

JsonMemberIterator JsonValueBase::FindMember(const QString& key) const
{
    return JsonMemberIterator(FindKey(key), allocatorPointer);
}

bool JsonValueBase::EraseMember(const QString& key)
{
    const RapidMemberIterator member = FindKey(key);
    if (member == valuePointer->MemberEnd()) {
        return false;
    }
    valuePointer->EraseMember(member);
    return true;
}

JsonMemberIterator JsonValueBase::EraseMember(JsonMemberIterator position)
{
    RequireObject(path);
    return JsonMemberIterator(valuePointer->EraseMember(position.GetPosition()), allocatorPointer);
}

JsonMemberIterator JsonValueBase::EraseMember(JsonMemberIterator first, JsonMemberIterator last)
{
    RequireObject(path);
    return JsonMemberIterator(valuePointer->EraseMember(first.GetPosition(), last.GetPosition()),
                              allocatorPointer);
}

JsonValueBase JsonValueBase::At(const QString& key) const
{
    const RapidMemberIterator member = FindKey(key);
    if (member == valuePointer->MemberEnd()) {
        throw IndexOutOfRangeException(QStringLiteral("'%1':Out of range look up").arg(key));
    }
    return JsonValueBase(&member->value, allocatorPointer, key);
}

JsonValueBase JsonValueBase::operator[](const QString& key) const
{
    return At(key);
}

unsigned JsonValueBase::ObjectSize() const
{
    RequireObject(path);
    return valuePointer->MemberCount();
}

bool JsonValueBase::ObjectIsEmpty() const
{
    RequireObject(path);
    return valuePointer->ObjectEmpty();
}

void JsonValueBase::ClearObject()
{
    RequireObject(path);
    valuePointer->RemoveAllMembers();
}

JsonMemberIterator JsonValueBase::MemberBegin() const
{
    RequireObject(path);
    return JsonMemberIterator(valuePointer->MemberBegin(), allocatorPointer);
}

JsonMemberIterator JsonValueBase::MemberEnd() const
{
    RequireObject(path);
    return JsonMemberIterator(valuePointer->MemberEnd(), allocatorPointer);
}

unsigned JsonValueBase::ArraySize() const
{
    RequireArray();
    return valuePointer->Size();
}

bool JsonValueBase::ArrayIsEmpty() const
{
    RequireArray();
    return valuePointer->Empty();
}

void JsonValueBase::ClearArray()
{
    RequireArray();
    valuePointer->Clear();
}

void JsonValueBase::PopBack()
{
    RequireArray();
    if (!valuePointer->Empty()) {
        valuePointer->PopBack();
    }
}

JsonValueIterator JsonValueBase::ValueBegin() const
{
    RequireArray();
    return JsonValueIterator(valuePointer->Begin(), allocatorPointer);
}

JsonValueIterator JsonValueBase::ValueEnd() const
{
    RequireArray();
    return JsonValueIterator(valuePointer->End(), allocatorPointer);
}

JsonValueIterator JsonValueBase::EraseElement(JsonValueIterator position)
{
    RequireArray();
    return JsonValueIterator(valuePointer->Erase(position.GetPosition()), allocatorPointer);
}

JsonValueIterator JsonValueBase::EraseElement(JsonValueIterator first, JsonValueIterator last)
{
    RequireArray();
    return JsonValueIterator(valuePointer->Erase(first.GetPosition(), last.GetPosition()), allocatorPointer);
}

JsonValueBase JsonValueBase::At(unsigned index) const
{
    RequireArray();
    if (index >= valuePointer->Size()) {
        throw IndexOutOfRangeException(QStringLiteral("'%1':out of range look up").arg(path));
    }
    return JsonValueBase(&(*valuePointer)[index], allocatorPointer, QString());
}

JsonValueBase JsonValueBase::operator[](unsigned index) const
{
    return At(index);
}

} // namespace BramoInstaller::Core::Json
