#pragma once

#include <QString>

namespace BramoInstaller::InstallUnits {

/// The reference counts of files that several packages install into one place: one REG_DWORD value per
/// file, named by its absolute native path, under the machine's SharedDLLs key. Counts are kept only by a
/// process with administrator rights; otherwise reading gives 0 and writing does nothing.
class SharedFileCounters
{
public:
    unsigned Get(const QString& path) const;
    void Increment(const QString& path);
    /// The new count; 0 also when there was nothing to count down (the value is then gone).
    unsigned Decrement(const QString& path);

    static QString KeyPath();
};

} // namespace BramoInstaller::InstallUnits
