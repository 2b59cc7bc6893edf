#pragma once

#include "core/json/JsonRapidTypes.h"

#include <cstddef>
#include <iterator>

namespace BramoInstaller::Core::Json {

/// Walks the elements of an array or the members of an object of one tree. Dereferencing builds a
/// Wrapper (a view with an empty path) on the current position; the iterator must not outlive the tree.
template <typename Wrapper, typename Position> class JsonIterator
{
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Wrapper;
    using difference_type = std::ptrdiff_t;
    using reference = Wrapper;

    /// What operator-> points into: dereferencing yields a temporary, so the arrow keeps it alive.
    class Arrow
    {
    public:
        explicit Arrow(Wrapper wrapper) : wrapper(std::move(wrapper)) {}
        Wrapper* operator->() { return &wrapper; }

    private:
        Wrapper wrapper;
    };
    using pointer = Arrow;

    JsonIterator() = default;
    JsonIterator(Position position, RapidAllocator* allocator) : position(position), allocator(allocator) {}

    Wrapper operator*() const { return Wrapper(position, allocator); }
    Arrow operator->() const { return Arrow(Wrapper(position, allocator)); }

    JsonIterator& operator++()
    {
        ++position;
        return *this;
    }
    JsonIterator operator++(int)
    {
        JsonIterator before = *this;
        ++position;
        return before;
    }

    bool operator==(const JsonIterator& other) const { return position == other.position; }
    bool operator!=(const JsonIterator& other) const { return position != other.position; }

    /// The rapidjson position; the erase operations of the owning view take it.
    Position GetPosition() const { return position; }
    RapidAllocator* GetAllocator() const { return allocator; }

private:
    Position position{};
    RapidAllocator* allocator = nullptr;
};

} // namespace BramoInstaller::Core::Json
