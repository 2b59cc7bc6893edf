#pragma once

namespace BramoInstaller::Core {

/// Writes out every open log's buffered lines once a second, so a line below warning level waits at most
/// that long for the file. One thread per process, started with the first log file and stopped with the
/// process-wide log. A child forked without exec keeps neither the thread nor the parent's buffered lines
/// (the parent writes those).
class LogFlusher
{
public:
    static void Start();
    static void Stop();
};

} // namespace BramoInstaller::Core
