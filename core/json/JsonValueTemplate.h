#pragma once

#include "core/json/JsonValueBase.h"

#include <memory>
#include <type_traits>

namespace BramoInstaller::Core::Json {

/// Tags for the kinds of free-standing tree a JsonValueTemplate owns.
struct JsonObjectType
{
    static constexpr rapidjson::Type kind = rapidjson::kObjectType;
};
struct JsonArrayType
{
    static constexpr rapidjson::Type kind = rapidjson::kArrayType;
};
struct JsonNullType
{
    static constexpr rapidjson::Type kind = rapidjson::kNullType;
};

/// A JSON value that either owns a free-standing tree (its root value and the pool allocator of all its
/// memory) or, when made from another view, owns nothing and views that view's value.
template <typename Tag> class JsonValueTemplate : public JsonValueBase
{
public:
    /// A new empty tree of the kind in a new pool allocator.
    JsonValueTemplate()
    {
        static_assert(!std::is_same_v<Tag, JsonNullType>, "a null value is only ever a view");
        ResetToEmpty();
    }
    /// Owns nothing and views the other's value.
    JsonValueTemplate(const JsonValueTemplate& other) : JsonValueBase(other) {}
    /// Takes over the other's tree; the other is left an empty but usable tree of its kind.
    JsonValueTemplate(JsonValueTemplate&& other)
        : JsonValueBase(std::move(other)), ownedAllocator(std::move(other.ownedAllocator)),
          ownedValue(std::move(other.ownedValue))
    {
        other.ResetToEmpty();
    }
    JsonValueTemplate& operator=(JsonValueTemplate&& other)
    {
        if (this != &other) {
            JsonValueBase::operator=(std::move(other));
            // The old value lives in the old allocator, so it goes first.
            ownedValue = std::move(other.ownedValue);
            ownedAllocator = std::move(other.ownedAllocator);
            other.ResetToEmpty();
        }
        return *this;
    }
    JsonValueTemplate& operator=(const JsonValueTemplate&) = delete;
    ~JsonValueTemplate() = default;

protected:
    explicit JsonValueTemplate(const JsonValueBase& view) : JsonValueBase(view) {}

private:
    void ResetToEmpty()
    {
        ownedValue.reset();
        ownedAllocator = std::make_unique<RapidAllocator>(poolChunkCapacity);
        ownedValue = std::make_unique<RapidValue>(Tag::kind);
        SetValuePointer(ownedValue.get());
        SetAllocatorPointer(ownedAllocator.get());
    }

    // Declared in this order so that the value is released before the allocator that holds its memory.
    std::unique_ptr<RapidAllocator> ownedAllocator;
    std::unique_ptr<RapidValue> ownedValue;
};

} // namespace BramoInstaller::Core::Json
