#include "core/console/ConsoleWriter.h"

#include "core/log/Log.h"
#include "core/platform/Terminal.h"
#include "core/strings/UserVisibleStringsBase.h"

#include <cerrno>
#include <cstring>

#include <stdio_ext.h>

namespace BramoInstaller::Core::Utils {

ConsoleWriter& ConsoleWriter::Instance()
{
    static ConsoleWriter instance(std::make_unique<Platform::Terminal>(), stdout, stdin);
    return instance;
}

ConsoleWriter::ConsoleWriter(std::unique_ptr<Platform::ITerminal> terminal, std::FILE* output,
                             std::FILE* input)
    : terminal(std::move(terminal)), output(output), input(input)
{
    // Redirected output (a file or a pipe) takes no console; the texts simply go where it points.
    hasConsole = this->terminal && this->terminal->IsTerminal(output);
    if (hasConsole) {
        LogInfo(QStringLiteral("<ConsoleWriter> Successfully attached to parent's console..."));
    }
}

ConsoleWriter::~ConsoleWriter() = default;

void ConsoleWriter::Write(const QString& text, bool alsoLog)
{
    // Each text is a line of its own and ends with its line break, so a shell prompt or the next
    // program's output never runs on after it.
    const QByteArray bytes = text.toUtf8() + '\n';
    errno = 0;
    const std::size_t written =
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), output);
    if (written != static_cast<std::size_t>(bytes.size()) || std::fflush(output) != 0) {
        DropFailedWrite(text, alsoLog);
        return;
    }
    if (alsoLog) {
        LogInfo(text);
    }
}

void ConsoleWriter::DropFailedWrite(const QString& text, bool alsoLog)
{
    // A closed output (a pipe whose reader has gone, a terminal that closed) ends no run: the line is
    // dropped, not kept in the stream's buffer for the next write to fail on again, and the log keeps it.
    const int cause = errno;
    __fpurge(output);
    std::clearerr(output);
    if (!outputFailed) {
        outputFailed = true;
        LogWarning(QStringLiteral("<ConsoleWriter> The console output cannot be written (%1): its lines are "
                                  "in the log only")
                       .arg(QString::fromLocal8Bit(std::strerror(cause))));
    }
    LogInfo(alsoLog ? text : QStringLiteral("<ConsoleWriter> Not shown: %1").arg(text));
}

void ConsoleWriter::WriteTable(const QList<QStringList>& rows, QChar separator, bool alsoLog)
{
    QList<int> widths;
    for (const QStringList& row : rows) {
        for (int column = 0; column < row.size(); ++column) {
            if (column >= widths.size()) {
                widths.append(0);
            }
            widths[column] = std::max(widths.at(column), static_cast<int>(row.at(column).size()) + 1);
        }
    }
    int totalWidth = 0;
    for (const int width : std::as_const(widths)) {
        totalWidth += width;
    }
    for (int index = 0; index < rows.size(); ++index) {
        if (index == 1 && !separator.isNull()) {
            Write(QString(totalWidth, separator), alsoLog);
        }
        QString line;
        const QStringList& row = rows.at(index);
        for (int column = 0; column < row.size(); ++column) {
            line += row.at(column).leftJustified(widths.at(column), QLatin1Char(' '));
        }
        Write(line, alsoLog);
    }
}

void ConsoleWriter::WaitForEnter()
{
    if (!ownConsole) {
        return;
    }
    std::fputs("\nPress Enter to close this window...", output);
    std::fflush(output);
    if (std::fgetc(input) != EOF) {
        return;
    }
    if (std::feof(input)) {
        LogInfo(QStringLiteral("<ConsoleWriter> Got EOF indicator."));
    } else if (std::ferror(input)) {
        LogWarning(QStringLiteral("<ConsoleWriter> Got an error: '%1'.").arg(std::ferror(input)));
    }
}

void PrintToConsole(const QString& text, bool alsoLog)
{
    ConsoleWriter::Instance().Write(text, alsoLog);
}

void PrintTranslatedToConsole(const char* key, bool alsoLog)
{
    ConsoleWriter::Instance().Write(UserVisibleStringsBase::Translate(key), alsoLog);
}

void PrintTableToConsole(const QList<QStringList>& rows, QChar separator, bool alsoLog)
{
    ConsoleWriter::Instance().WriteTable(rows, separator, alsoLog);
}

} // namespace BramoInstaller::Core::Utils
