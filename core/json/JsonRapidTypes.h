#pragma once

#include <rapidjson/document.h>

namespace BramoInstaller::Core::Json {

/// The rapidjson types every tree of this layer is made of: UTF-8 values in a pool allocator over the C
/// runtime allocator.
using RapidAllocator = rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>;
using RapidValue = rapidjson::GenericValue<rapidjson::UTF8<>, RapidAllocator>;
using RapidDocument = rapidjson::GenericDocument<rapidjson::UTF8<>, RapidAllocator, rapidjson::CrtAllocator>;
using RapidMemberIterator = RapidValue::MemberIterator;
using RapidElementIterator = RapidValue::ValueIterator;

/// Chunk size of every pool allocator: trees are built and parsed in bulk and freed at once.
constexpr size_t poolChunkCapacity = 65536;

} // namespace BramoInstaller::Core::Json
