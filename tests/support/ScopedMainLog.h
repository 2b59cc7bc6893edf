#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace BramoInstaller::TestSupport {

/// Opens the process-wide main log in a temporary folder for the life of the object, so a test can read
/// back what the code under test logged. Closes the main log again on destruction.
class ScopedMainLog
{
public:
    ScopedMainLog();
    ~ScopedMainLog();
    ScopedMainLog(const ScopedMainLog&) = delete;
    ScopedMainLog& operator=(const ScopedMainLog&) = delete;

    /// Whether the log file could be opened.
    bool IsOpen() const { return open; }
    /// Every line written so far as "LEVEL : message", e.g. "WARNING : Something happened".
    QStringList Messages() const;

private:
    QTemporaryDir dir;
    QString path;
    bool open = false;
};

} // namespace BramoInstaller::TestSupport
