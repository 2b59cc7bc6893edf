/*
 * Maps numeric handles to entries in one process-wide table, with a mutex around each access. Find
 * hands out copies, so changes to a stored entry go through Update.
 */
#include "core/platform/MsiHandleTable.h"

namespace BramoInstaller::Platform {

MsiHandleTable& MsiHandleTable::Instance()
{
    static MsiHandleTable table;
    return table;
}

MsiHandleTable::Handle MsiHandleTable::Add(Entry entry)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Zero is never handed out. When the counter wraps after 4294967295, it skips 0 and the
    // numbers still in use.
    while (next == 0 || entries.count(next)) {
        ++next;
    }
    entries.emplace(next, std::move(entry));
    return next++;
}

bool MsiHandleTable::Remove(Handle handle)
{
    std::unique_ptr<Entry> removed;
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto entry = entries.find(handle);
        if (entry == entries.end()) {
            return false;
        }
        // The libmsi objects are released outside the lock.
        removed = std::make_unique<Entry>(std::move(entry->second));
        entries.erase(entry);
    }
    return true;
}

int MsiHandleTable::Count()
{
    std::lock_guard<std::mutex> lock(mutex);
    return static_cast<int>(entries.size());
}

std::optional<MsiHandleTable::Entry> MsiHandleTable::Find(Handle handle, Entry::Kind kind)
{
    std::lock_guard<std::mutex> lock(mutex);
    const auto entry = entries.find(handle);
    if (entry == entries.end() || entry->second.kind != kind) {
        return std::nullopt;
    }
    // The copy shares the database and query pointers, which keeps those objects alive even if the
    // handle is removed meanwhile.
    return entry->second;
}

} // namespace BramoInstaller::Platform
