#pragma once

#include "core/archive/ArchiveIterator.h"

#include <QByteArray>

namespace BramoInstaller::Core::Archive {

/// Reads one compressed stream without archive structure from memory: a single entry holding the
/// decompressed bytes. The iterator keeps its own reference to the data.
class MemoryArchiveIterator : public ArchiveIterator
{
public:
    explicit MemoryArchiveIterator(const QByteArray& data);

private:
    QByteArray data;
};

} // namespace BramoInstaller::Core::Archive
