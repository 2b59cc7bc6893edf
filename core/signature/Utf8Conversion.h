#pragma once

#include <string>

namespace BramoInstaller::SignClient {

/// Strict UTF-8 decoding into UTF-16 (code points above 0xFFFF become surrogate pairs; overlong forms are
/// accepted). Throws StringConversionException "Not a valid UTF-8 symbol at position: n" for a bad lead or
/// following byte, a text that ends inside a sequence, an encoded surrogate or a code point above 0x10FFFF.
std::u16string Utf8ToUtf16(const std::string& text);

} // namespace BramoInstaller::SignClient
