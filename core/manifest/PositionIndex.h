#pragma once

#include <QMultiHash>
#include <QString>

namespace BramoInstaller::DataModel {

/// Positions of list entries by a text key (an id, a file name), so that a duplicate test over a list of
/// thousands of entries looks only at the few entries sharing the key instead of at the whole list.
class PositionIndex
{
public:
    /// True when an entry under the key satisfies the test, which receives the entry's position.
    template <typename Matches> bool Contains(const QString& key, Matches matches) const
    {
        for (auto it = positions.constFind(key); it != positions.constEnd() && it.key() == key; ++it) {
            if (matches(it.value())) {
                return true;
            }
        }
        return false;
    }

    bool Contains(const QString& key) const { return positions.contains(key); }

    void Insert(const QString& key, qsizetype position) { positions.insert(key, position); }

private:
    QMultiHash<QString, qsizetype> positions;
};

} // namespace BramoInstaller::DataModel
