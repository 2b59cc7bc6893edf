// The object and array operations of JsonValueBase.
#include "core/json/JsonValueBase.h"

#include "core/exception/IndexOutOfRangeException.h"

namespace BramoInstaller::Core::Json {

namespace {

// Manifest keys are short ASCII names; those are converted on the stack, saving an allocation a lookup.
constexpr qsizetype shortKeyLength = 64;

// ASCII characters have the same value in UTF-16 and UTF-8, so each unit narrows to one byte. No
// terminator is written, so the caller must pass the key's size along; on false the buffer may be
// partly filled.
bool ToShortAscii(const QString& key, char (&buffer)[shortKeyLength])
{
    // A key of exactly 64 characters still fits; one of 65 takes the allocating path.
    if (key.size() > shortKeyLength) {
        return false;
    }
    const QChar* characters = key.constData();
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char16_t unit = characters[i].unicode();
        if (unit >= 0x80) {
            return false;
        }
        buffer[i] = static_cast<char>(unit);
    }
    return true;
}

// Refers to the bytes without copying them, so they must stay alive until the search is over.
rapidjson::GenericStringRef<char> Ref(const char* text, qsizetype size)
{
    return rapidjson::StringRef(text, static_cast<rapidjson::SizeType>(size));
}

} // namespace

// Throws unless this is an object, so callers may use valuePointer afterwards. A missing key gives
// MemberEnd, which must be tested before it is dereferenced.
RapidMemberIterator JsonValueBase::FindKey(const QString& key) const
{
    RequireObject(key);
    // Compared as UTF-8 bytes; rapidjson walks from the first member, so the first of duplicates wins.
    char shortKey[shortKeyLength];
    if (ToShortAscii(key, shortKey)) {
        return valuePointer->FindMember(RapidValue(Ref(shortKey, key.size())));
    }
    // Kept in a named local because the search key only points into it.
    const QByteArray utf8 = key.toUtf8();
    return valuePointer->FindMember(RapidValue(Ref(utf8.constData(), utf8.size())));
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
    // Removes just the first member of the name; a duplicate further on then becomes the one that
    // lookups find.
    valuePointer->EraseMember(member);
    return true;
}

// The position must be a member of this object, not its end. Later members shift down, so a loop
// goes on from the result: erasing b from a, b, c returns the position of c.
JsonMemberIterator JsonValueBase::EraseMember(JsonMemberIterator position)
{
    RequireObject(path);
    return JsonMemberIterator(valuePointer->EraseMember(position.GetPosition()), allocatorPointer);
}

// The range excludes last, so equal positions remove nothing.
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
    // The key becomes the path, so a later type error can name it. Paths do not add up:
    // At("a").At("b") reports only 'b'.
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
    // The removed members' memory stays in the pool until the tree's owner goes.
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
    // rapidjson asserts that the array is not empty, hence the test.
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

// Later elements shift down, so iterators and views at or after the position are stale; continue
// from the result.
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
    // With three elements, 0 to 2 pass and 3 throws; an empty array rejects every index.
    if (index >= valuePointer->Size()) {
        throw IndexOutOfRangeException(QStringLiteral("'%1':out of range look up").arg(path));
    }
    // Elements get an empty path, so a type error on one does not tell its index.
    return JsonValueBase(&(*valuePointer)[index], allocatorPointer, QString());
}

JsonValueBase JsonValueBase::operator[](unsigned index) const
{
    return At(index);
}

} // namespace BramoInstaller::Core::Json
