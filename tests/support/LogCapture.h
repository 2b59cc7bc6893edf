#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace BramoInstaller::TestSupport {

/// Opens the process-wide main log in a temporary file for the lifetime of the object, so a test can read
/// what the code under test logged. The log is closed again on destruction.
class LogCapture
{
public:
    explicit LogCapture(bool debugLevel = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Whether the log file could be opened.
    bool IsOpen() const { return open; }
    /// The message part of every line written so far.
    QStringList Messages() const;
    /// Every line written so far as "LEVEL : message", e.g. "WARNING : Something happened".
    QStringList LeveledMessages() const;
    /// The full lines written so far.
    QStringList Lines() const;
    /// True when some message contains the text.
    bool Contains(const QString& text) const;
    /// The log file.
    QString Path() const { return path; }

private:
    QTemporaryDir dir;
    QString path;
    bool open = false;
};

} // namespace BramoInstaller::TestSupport
