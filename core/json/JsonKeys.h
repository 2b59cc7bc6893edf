#pragma once

#include <QString>

#include <array>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace BramoInstaller::Core::Json {

/// The keys one reader looks for, numbered in the order given. Finds the number of a member name with
/// one hashed probe instead of comparing the name with every key. Readers keep one table each (a
/// function-local static); it is read-only once built, so threads share it.
class JsonKeys
{
public:
    static constexpr int maximumKeys = 64;

    /// ASCII string literals (they must outlive the table); at most maximumKeys of them.
    JsonKeys(std::initializer_list<const char*> keys);

    int Size() const { return static_cast<int>(entries.size()); }
    /// The key as the readers name it in messages and paths.
    const QString& Name(int key) const { return entries[static_cast<size_t>(key)].name; }

    /// The number of the key spelt by these UTF-8 bytes, or -1.
    int Find(const char* name, unsigned length) const
    {
        for (unsigned bucket = Bucket(name, length);; bucket = (bucket + 1) % bucketCount) {
            const unsigned entry = buckets[bucket];
            if (entry == 0) {
                return -1;
            }
            const Entry& key = entries[entry - 1];
            if (key.length == length && std::memcmp(key.bytes, name, length) == 0) {
                return static_cast<int>(entry - 1);
            }
        }
    }

private:
    static constexpr unsigned bucketCount = 256;
    static unsigned Bucket(const char* name, unsigned length)
    {
        if (length == 0) {
            return 0;
        }
        const auto first = static_cast<unsigned char>(name[0]);
        const auto middle = static_cast<unsigned char>(name[length / 2]);
        const auto last = static_cast<unsigned char>(name[length - 1]);
        return (length * 61u + first * 31u + middle * 7u + last) % bucketCount;
    }

    struct Entry
    {
        const char* bytes;
        unsigned length;
        QString name;
    };
    std::vector<Entry> entries;
    // Key number + 1 per bucket, 0 for an empty bucket; a collision goes on to the next bucket.
    std::array<unsigned char, bucketCount> buckets{};
};

} // namespace BramoInstaller::Core::Json
