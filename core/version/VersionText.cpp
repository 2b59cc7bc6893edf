/*
 * Scans version texts by hand into views that borrow the caller's characters, so that text must
 * outlive the parts. SplitVersion moves one cursor from left to right and has IsDottedIdentifiers
 * check the release and metadata. DigitsToInt converts separately, so a split can succeed with a
 * number too large for int.
 */
#include "core/version/VersionText.h"

#include <limits>

namespace BramoInstaller::Core::VersionText {

namespace {

bool IsDigit(QChar c)
{
    // QChar::isDigit would also accept non-ASCII digits, which DigitsToInt would misread when
    // subtracting '0'.
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool IsIdentifierCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return IsDigit(c) || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '-';
}

} // namespace

bool IsDottedIdentifiers(QStringView text)
{
    bool identifierEmpty = true;
    for (const QChar c : text) {
        if (c == QLatin1Char('.')) {
            if (identifierEmpty) {
                return false;
            }
            identifierEmpty = true;
        } else if (IsIdentifierCharacter(c)) {
            identifierEmpty = false;
        } else {
            return false;
        }
    }
    // Still true after a trailing dot or for empty text, so "a." and "" are refused.
    return !identifierEmpty;
}

bool SplitVersion(QStringView text, VersionParts& parts)
{
    parts = VersionParts();
    const qsizetype size = text.size();
    qsizetype at = 0;
    for (;;) {
        const qsizetype start = at;
        while (at < size && IsDigit(text[at])) {
            ++at;
        }
        if (at == start) {
            return false;
        }
        parts.numbers[parts.numberCount++] = text.sliced(start, at - start);
        // A dot after the fourth number stays unread, so "1.2.3.4.5" fails the final check.
        if (parts.numberCount == 4 || at == size || text[at] != QLatin1Char('.')) {
            break;
        }
        ++at;
    }
    if (at < size && text[at] == QLatin1Char('-')) {
        const qsizetype start = ++at;
        while (at < size && text[at] != QLatin1Char('+')) {
            ++at;
        }
        parts.release = text.sliced(start, at - start);
        if (!IsDottedIdentifiers(parts.release)) {
            return false;
        }
    }
    if (at < size && text[at] == QLatin1Char('+')) {
        parts.metadata = text.sliced(at + 1);
        if (!IsDottedIdentifiers(parts.metadata)) {
            return false;
        }
        at = size;
    }
    return at == size;
}

bool DigitsToInt(QStringView digits, int& value)
{
    constexpr int maximum = std::numeric_limits<int>::max();
    int result = 0;
    for (const QChar c : digits) {
        const int digit = c.unicode() - '0';
        // Tested before multiplying, so result cannot overflow: after 214748364, digit 7 passes
        // and 8 is refused.
        if (result > (maximum - digit) / 10) {
            return false;
        }
        result = result * 10 + digit;
    }
    // Written only on success; empty digits give 0.
    value = result;
    return true;
}

} // namespace BramoInstaller::Core::VersionText
