#pragma once

#include <QString>

#include <algorithm>
#include <string>

namespace BramoInstaller::Platform {

/// Fills a caller's buffer as the Windows Installer client calls do: *length holds the buffer's size in
/// characters on entry and the text's length without the terminator on return; no buffer only asks for
/// the length; a buffer that is too small gets as much text as fits and 234 (more data). 87 when a buffer
/// comes without a length.
inline quint32 CopyMsiText(const QString& text, char16_t* buffer, quint32* length)
{
    constexpr quint32 Success = 0;
    constexpr quint32 InvalidParameter = 87;
    constexpr quint32 MoreData = 234;
    if (length == nullptr) {
        return buffer == nullptr ? Success : InvalidParameter;
    }
    const auto size = static_cast<quint32>(text.size());
    if (buffer == nullptr) {
        *length = size;
        return Success;
    }
    const quint32 room = *length;
    *length = size;
    if (room <= size) {
        if (room > 0) {
            std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), room - 1, buffer);
            buffer[room - 1] = u'\0';
        }
        return MoreData;
    }
    std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), size, buffer);
    buffer[size] = u'\0';
    return Success;
}

inline QString FromMsiText(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

} // namespace BramoInstaller::Platform
