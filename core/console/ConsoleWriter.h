#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <memory>

namespace BramoInstaller::Platform {
class ITerminal;
}

namespace BramoInstaller::Core::Utils {

/// The console of the silent, command-line and service modes: help, messages and simple tables on
/// standard output, as UTF-8. The process has one, Instance(). The console is the terminal the program
/// was started from; with standard output redirected to a file or a pipe the texts go there unchanged.
/// Nothing ever waits for a key press: the terminal or the file outlives the program.
class ConsoleWriter
{
public:
    static ConsoleWriter& Instance();

    /// A writer over the given streams (not owned; they must outlive it). Instance() uses stdout and
    /// stdin and the real terminal probe.
    ConsoleWriter(std::unique_ptr<Platform::ITerminal> terminal, std::FILE* output, std::FILE* input);
    virtual ~ConsoleWriter();
    ConsoleWriter(const ConsoleWriter&) = delete;
    ConsoleWriter& operator=(const ConsoleWriter&) = delete;

    /// Writes the text as a line of its own; flushes. With `alsoLog` the text goes to the log too. A write
    /// that fails (a closed output) is dropped and goes to the log in any case.
    void Write(const QString& text, bool alsoLog);
    /// Columns padded to their widest cell plus one blank; the first row is underlined with `separator`
    /// unless it is the null character.
    void WriteTable(const QList<QStringList>& rows, QChar separator, bool alsoLog);
    /// Prompts and reads one character only on a console window that the writer opened for itself, which
    /// would close with the program; returns at once on the terminal or the file the program was started
    /// with.
    void WaitForEnter();

    bool HasConsole() const { return hasConsole; }

private:
    void DropFailedWrite(const QString& text, bool alsoLog);

    std::unique_ptr<Platform::ITerminal> terminal;
    std::FILE* output;
    std::FILE* input;
    bool hasConsole = false;
    // The writer never opens a console window of its own: a program started without a terminal writes to
    // whatever its standard output is.
    bool ownConsole = false;
    // Set at the first write that failed: the log says so once.
    bool outputFailed = false;
};

void PrintToConsole(const QString& text, bool alsoLog);
void PrintTranslatedToConsole(const char* key, bool alsoLog);
void PrintTableToConsole(const QList<QStringList>& rows, QChar separator, bool alsoLog);

} // namespace BramoInstaller::Core::Utils
