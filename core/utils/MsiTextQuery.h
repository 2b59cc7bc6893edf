#pragma once

#include "core/utils/MsiResult.h"

#include <limits>
#include <memory>
#include <new>

namespace BramoInstaller::Core::Utils {

/// Asks a text-returning Windows Installer call for the text's length, then fetches it into a buffer of
/// that size. call(buffer, &length) makes the call; neither call's own result is examined. Empty text when
/// the length is 0 or the buffer cannot be had.
template <typename Call> MsiString QueryMsiText(Call call)
{
    char16_t probe[1] = {u'\0'};
    quint32 length = 0;
    call(probe, &length);
    if (length == 0 || length == std::numeric_limits<quint32>::max()) {
        return MsiString();
    }
    std::unique_ptr<char16_t[]> buffer(new (std::nothrow) char16_t[static_cast<size_t>(length) + 1]);
    if (!buffer) {
        return MsiString();
    }
    const quint32 size = length + 1;
    quint32 room = size;
    call(buffer.get(), &room);
    buffer[length] = u'\0';
    return MsiString(buffer.get());
}

} // namespace BramoInstaller::Core::Utils
