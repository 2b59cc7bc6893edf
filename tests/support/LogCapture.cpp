#include "tests/support/LogCapture.h"

#include "core/log/Log.h"
#include "tests/support/TextFile.h"

namespace BramoInstaller::TestSupport {

LogCapture::LogCapture(bool debugLevel) : path(dir.filePath("capture.log"))
{
    Core::Log::OpenLogFile(path, false, true);
    Core::Log::SetDebugLogLevel(debugLevel);
}

LogCapture::~LogCapture()
{
    Core::Log::SetDebugLogLevel(false);
    Core::Log::CloseLogFile(false);
}

QStringList LogCapture::Lines() const
{
    Core::Log::FlushLogMessages();
    return ReadLines(path);
}

QStringList LogCapture::Messages() const
{
    // "date time : thread : LEVEL : message"
    QStringList messages;
    for (const QString& line : Lines()) {
        const int third = line.indexOf(QStringLiteral(" : "), line.indexOf(QStringLiteral(" : ")) + 3);
        const int fourth = third < 0 ? -1 : line.indexOf(QStringLiteral(" : "), third + 3);
        messages.append(fourth < 0 ? line : line.mid(fourth + 3));
    }
    return messages;
}

bool LogCapture::Contains(const QString& text) const
{
    for (const QString& message : Messages()) {
        if (message.contains(text)) {
            return true;
        }
    }
    return false;
}

} // namespace BramoInstaller::TestSupport
