/*
 * Points the process-wide log at a file in a temporary folder and reads it back in several shapes.
 * Each reader goes through Lines, which flushes first, so messages still buffered are seen too.
 */
#include "tests/support/LogCapture.h"

#include "core/log/Log.h"
#include "tests/support/TextFile.h"

#include <QRegularExpression>

namespace BramoInstaller::TestSupport {

LogCapture::LogCapture(bool debugLevel) : path(dir.filePath("capture.log"))
{
    open = dir.isValid() && Core::Log::OpenLogFile(path, false, true) == Core::ReturnCode::Success;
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
        // For "D T : 7 : INFO : a : b" the separators are found at 3, 7 and 14, and the text from
        // 17 on is "a : b". Later separators stay in the message, and a line with fewer than three
        // is kept whole.
        const int third = line.indexOf(QStringLiteral(" : "), line.indexOf(QStringLiteral(" : ")) + 3);
        const int fourth = third < 0 ? -1 : line.indexOf(QStringLiteral(" : "), third + 3);
        messages.append(fourth < 0 ? line : line.mid(fourth + 3));
    }
    return messages;
}

QStringList LogCapture::LeveledMessages() const
{
    // Date, time, thread id, level, message: keep the last two.
    static const QRegularExpression line(QStringLiteral(R"(^\S+ \S+ : \d+ : ([A-Z]+ : .*)$)"));
    QStringList messages;
    for (const QString& text : Lines()) {
        const QRegularExpressionMatch match = line.match(text);
        // Unlike in Messages, a line without the full prefix is dropped.
        if (match.hasMatch()) {
            messages.append(match.captured(1));
        }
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
