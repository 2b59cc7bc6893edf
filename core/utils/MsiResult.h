#pragma once

#include <QtGlobal>

#include <string>

namespace BramoInstaller::Core::Utils {

/// A Windows Installer handle.
using MSIHANDLE = quint32;
/// The text type of the Windows Installer client layer.
using MsiString = std::u16string;

/// Stores the result as the calling thread's last Windows Installer result and answers it unchanged.
quint32 CheckMsiResult(quint32 result);
/// The last result the calling thread passed through CheckMsiResult; 0 before any.
quint32 GetLastMsiResult();

} // namespace BramoInstaller::Core::Utils
