/*
 * Points the process-wide log at a file in a temporary folder and reads messages back by flushing
 * the log and parsing that file.
 */
#include "tests/support/ScopedMainLog.h"

#include "core/log/Log.h"
#include "tests/support/TextFile.h"

#include <QRegularExpression>

namespace BramoInstaller::TestSupport {

ScopedMainLog::ScopedMainLog() : path(dir.filePath(QStringLiteral("main.log")))
{
    // Without a valid temporary folder the log is not opened at all, and IsOpen() answers false.
    open = dir.isValid() && Core::Log::OpenLogFile(path, false, false) == Core::ReturnCode::Success;
}

ScopedMainLog::~ScopedMainLog()
{
    Core::Log::CloseLogFile(false);
}

QStringList ScopedMainLog::Messages() const
{
    // Date, time, thread id, level, message: keep the last two.
    static const QRegularExpression line(QStringLiteral(R"(^\S+ \S+ : \d+ : ([A-Z]+ : .*)$)"));
    // Messages still buffered would be missing from the file read below.
    Core::Log::FlushLogMessages();
    QStringList messages;
    for (const QString& text : ReadLines(path)) {
        const QRegularExpressionMatch match = line.match(text);
        // Lines of another shape, such as the later lines of a multi-line message, are left out.
        if (match.hasMatch()) {
            messages.append(match.captured(1));
        }
    }
    return messages;
}

} // namespace BramoInstaller::TestSupport
