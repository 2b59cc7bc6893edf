#include "core/signature/Utf8Conversion.h"

#include "core/signature/SignClientExceptions.h"

namespace BramoInstaller::SignClient {

namespace {

[[noreturn]] void ThrowAt(size_t position)
{
    throw StringConversionException("Not a valid UTF-8 symbol at position: " + std::to_string(position));
}

// Number of bytes that follow a lead byte, with the lead byte's payload bits.
bool DecodeLead(unsigned char lead, int& following, char32_t& codePoint)
{
    if (lead < 0x80) {
        following = 0;
        codePoint = lead;
    } else if (lead >= 0xC0 && lead <= 0xDF) {
        following = 1;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        following = 2;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF7) {
        following = 3;
        codePoint = lead & 0x07;
    } else {
        return false;
    }
    return true;
}

} // namespace

std::u16string Utf8ToUtf16(const std::string& text)
{
    std::u16string result;
    result.reserve(text.size());
    size_t index = 0;
    while (index < text.size()) {
        int following = 0;
        char32_t codePoint = 0;
        if (!DecodeLead(static_cast<unsigned char>(text[index]), following, codePoint)) {
            ThrowAt(index + 1);
        }
        for (int i = 0; i < following; ++i) {
            ++index;
            if (index >= text.size()) {
                ThrowAt(text.size() - 1);
            }
            const auto byte = static_cast<unsigned char>(text[index]);
            if ((byte & 0xC0) != 0x80) {
                ThrowAt(index + 1);
            }
            codePoint = (codePoint << 6) | (byte & 0x3F);
        }
        ++index;
        if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
            ThrowAt(index);
        }
        if (codePoint > 0xFFFF) {
            codePoint -= 0x10000;
            result.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
        } else {
            result.push_back(static_cast<char16_t>(codePoint));
        }
    }
    return result;
}

} // namespace BramoInstaller::SignClient
