/*
 * Builds the hashed key table that Find probes, giving each key the first free bucket from its
 * hash onward.
 */
#include "core/json/JsonKeys.h"

#include <stdexcept>

namespace BramoInstaller::Core::Json {

JsonKeys::JsonKeys(std::initializer_list<const char*> keys)
{
    if (keys.size() > maximumKeys) {
        throw std::length_error("too many keys in one JSON key table");
    }
    entries.reserve(keys.size());
    for (const char* key : keys) {
        const auto length = static_cast<unsigned>(std::strlen(key));
        unsigned bucket = Bucket(key, length);
        // At most 64 of 256 buckets fill, so this ends, and Find always meets an empty bucket.
        while (buckets[bucket] != 0) {
            bucket = (bucket + 1) % bucketCount;
        }
        buckets[bucket] = static_cast<unsigned char>(entries.size() + 1);
        entries.push_back(Entry{key, length, QString::fromLatin1(key, length)});
    }
}

} // namespace BramoInstaller::Core::Json
