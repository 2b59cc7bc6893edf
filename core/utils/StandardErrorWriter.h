#pragma once

#include <QMutex>
#include <QString>

namespace BramoInstaller::Core::Utils {

/// The process's writer to its standard error stream, for failures the caller of the package-manager
/// engine must see even without its log.
class StandardErrorWriter
{
public:
    static StandardErrorWriter& Instance();

    /// Writes the text and a line end and flushes; with log, the text also goes to the main log as an error.
    void Write(const QString& text, bool log);

private:
    StandardErrorWriter() = default;

    QMutex mutex;
};

/// Writes the text through the writer, logging it too.
void WriteToStandardError(const QString& text);
/// Writes the translation of a user-visible string key through the writer, logging it too.
void WriteUserVisibleStringToStandardError(const char* key);

} // namespace BramoInstaller::Core::Utils
