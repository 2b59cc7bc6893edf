#pragma once

#include <QString>
#include <QtGlobal>

#include <string>

namespace BramoInstaller::Core::Utils {

/// A Windows Installer handle.
using MSIHANDLE = quint32;
/// The text type of the Windows Installer client layer.
using MsiString = std::u16string;

/// Receives the diagnostic text of a failed Windows Installer call.
using MsiErrorReporter = void (*)(const QString& text);

/// Stores the result as the calling thread's last Windows Installer result and answers it unchanged.
quint32 CheckMsiResult(quint32 result);
/// As above; for a non-zero result also composes the diagnostic text ("<prefix> error code: <n> (<message>),
/// call: <call>, function:<function>, file:<file>, line:<line>", the prefix "Error: " when none is given)
/// and hands it to the installed reporter. Never throws.
quint32 CheckMsiResult(quint32 result, const char* function, const char* call, const char* file, int line,
                       const char* prefix);
/// The last result the calling thread passed through CheckMsiResult; 0 before any.
quint32 GetLastMsiResult();

/// Installs the process's reporter of failed calls (none by default) and answers the one it replaces.
MsiErrorReporter SetMsiErrorReporter(MsiErrorReporter reporter);
/// The system's description of a Windows Installer result; empty for a number it does not know.
QString MsiResultMessage(quint32 result);

} // namespace BramoInstaller::Core::Utils

/// Passes the result of a Windows Installer call through CheckMsiResult with the call's text, the source
/// position and the "Internal call:" prefix.
#define BRAMO_CHECK_MSI(function, call, callText)                                                            \
    ::BramoInstaller::Core::Utils::CheckMsiResult((call), function, callText, __FILE__, __LINE__,            \
                                                  "Internal call:")
