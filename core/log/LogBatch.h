#pragma once

namespace BramoInstaller::Core {

/// While one lives, log lines below warning level are no longer written through to the file one by
/// one: they are flushed with the next warning or error, and when the last batch ends. Work that logs a
/// line per item (every extracted file of an archive) keeps its lines without paying a write per line;
/// what goes wrong still reaches the file at once, with everything logged before it.
class LogBatch
{
public:
    LogBatch();
    ~LogBatch();
    LogBatch(const LogBatch&) = delete;
    LogBatch& operator=(const LogBatch&) = delete;
};

} // namespace BramoInstaller::Core
