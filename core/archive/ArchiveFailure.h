#pragma once

#include <QString>

struct archive;

namespace BramoInstaller::Core::Archive {

/// Throws CoreException "<step> failed with: <result>; <text>" for a libarchive call that did not succeed.
[[noreturn]] void ThrowArchiveFailure(const QString& step, int result, const QString& text);

/// The library's last error text for the reader or writer; empty when it has none.
QString ArchiveErrorText(archive* handle);

} // namespace BramoInstaller::Core::Archive
