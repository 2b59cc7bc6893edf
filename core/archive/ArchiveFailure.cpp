/*
 * Formats libarchive failures for CoreException: step "open", result -30 and text "bad" give "open
 * failed with: -30; bad". A null handle yields an empty text.
 */
#include "core/archive/ArchiveFailure.h"

#include "core/exception/CoreException.h"

#include <archive.h>

namespace BramoInstaller::Core::Archive {

void ThrowArchiveFailure(const QString& step, int result, const QString& text)
{
    throw CoreException(QStringLiteral("%1 failed with: %2; %3").arg(step).arg(result).arg(text));
}

QString ArchiveErrorText(archive* handle)
{
    const char* text = handle ? archive_error_string(handle) : nullptr;
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace BramoInstaller::Core::Archive
