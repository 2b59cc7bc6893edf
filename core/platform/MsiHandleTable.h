#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace BramoInstaller::Platform {

/// The process-wide table behind the numbers that the Windows Installer client calls hand out as handles.
/// Sessions name an installed product or hold an opened package; databases and views hold the libmsi
/// objects they read from (as opaque shared pointers, released with the last handle that uses them).
class MsiHandleTable
{
public:
    using Handle = quint32;

    struct Entry
    {
        enum class Kind
        {
            Session,
            Record,
            Database,
            View,
        };

        Kind kind = Kind::Record;
        /// The product of a product session.
        QString product;
        /// A record's fields, field 0 (the format text) first.
        QStringList fields;
        /// The package database of a package session, a database or a view.
        std::shared_ptr<void> database;
        /// The Property table of a package session.
        QMap<QString, QString> properties;
        /// The query of a view.
        std::shared_ptr<void> query;
        /// A view's column types ("s72", "i2", "v0", ...), known once it was executed.
        QStringList columnTypes;
        /// The column of a view's last error.
        QString errorColumn;
    };

    static MsiHandleTable& Instance();

    Handle Add(Entry entry);
    bool Remove(Handle handle);
    int Count();
    /// A copy of the entry of that kind; nothing for an unknown handle or one of another kind.
    std::optional<Entry> Find(Handle handle, Entry::Kind kind);
    /// Applies the change to the entry of that kind under the table's lock; false when there is none.
    template <typename Change> bool Update(Handle handle, Entry::Kind kind, Change change)
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto entry = entries.find(handle);
        if (entry == entries.end() || entry->second.kind != kind) {
            return false;
        }
        change(entry->second);
        return true;
    }

private:
    std::mutex mutex;
    std::map<Handle, Entry> entries;
    Handle next = 1;
};

} // namespace BramoInstaller::Platform
