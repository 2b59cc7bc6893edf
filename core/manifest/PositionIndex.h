#pragma once

#include <QMultiHash>
#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

namespace BramoInstaller::DataModel {

/// Positions of list entries by a text key (an id, a file name), so that a duplicate test over a list of
/// thousands of entries looks only at the few entries sharing the key instead of at the whole list. Most
/// lists hold a handful of entries; those are kept in one small array and compared in turn, and the hash
/// is built only once a list grows past that.
class PositionIndex
{
public:
    /// True when an entry under the key satisfies the test, which receives the entry's position.
    template <typename Matches> bool Contains(const QString& key, Matches matches) const
    {
        if (positions.isEmpty()) {
            for (const auto& [entryKey, position] : few) {
                if (entryKey == key && matches(position)) {
                    return true;
                }
            }
            return false;
        }
        for (auto it = positions.constFind(key); it != positions.constEnd() && it.key() == key; ++it) {
            if (matches(it.value())) {
                return true;
            }
        }
        return false;
    }

    bool Contains(const QString& key) const
    {
        return Contains(key, [](qsizetype) { return true; });
    }

    /// Room for that many entries, as far as they are kept in the small array.
    void Reserve(qsizetype count)
    {
        if (positions.isEmpty() && count > 0) {
            few.reserve(std::min(static_cast<size_t>(count), smallLimit));
        }
    }

    void Insert(const QString& key, qsizetype position)
    {
        if (positions.isEmpty()) {
            if (few.size() < smallLimit) {
                if (few.empty()) {
                    few.reserve(firstCapacity);
                }
                few.emplace_back(key, position);
                return;
            }
            for (const auto& [entryKey, entryPosition] : few) {
                positions.insert(entryKey, entryPosition);
            }
            std::vector<std::pair<QString, qsizetype>>().swap(few);
        }
        positions.insert(key, position);
    }

private:
    static constexpr size_t smallLimit = 16;
    static constexpr size_t firstCapacity = 4;

    std::vector<std::pair<QString, qsizetype>> few;
    QMultiHash<QString, qsizetype> positions;
};

} // namespace BramoInstaller::DataModel
