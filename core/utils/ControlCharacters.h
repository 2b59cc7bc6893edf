#pragma once

#include <QChar>
#include <QStringView>

#include <algorithm>

namespace BramoInstaller::Core::Utils {

/// The control characters (Unicode category Cc: U+0000 to U+001F, U+007F to U+009F), which no name that
/// is shown, recorded line by line or joined to a path may hold. Checked without a table look-up, since
/// it runs for every name of every archive entry.
inline bool IsControlCharacter(QChar character)
{
    const char16_t code = character.unicode();
    return code < 0x20 || (code >= 0x7f && code <= 0x9f);
}

inline bool HasControlCharacter(QStringView text)
{
    return std::any_of(text.cbegin(), text.cend(), IsControlCharacter);
}

} // namespace BramoInstaller::Core::Utils
