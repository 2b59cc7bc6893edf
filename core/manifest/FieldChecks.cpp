/*
 * Checks and normalises text fields read from manifests. The character checks build on ConsistsOf,
 * the pattern checks on MatchesWholeText; the Validate functions throw on bad text, while
 * NormalizeLanguage logs it and falls back to the default language.
 */
#include "core/manifest/FieldChecks.h"

#include "core/constants/NameConstants.h"
#include "core/exception/LogicErrorException.h"
#include "core/log/Log.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>

namespace BramoInstaller::DataModel {

namespace {

// "$" also matches before a final line break, so "name\n" would pass a "^...$" pattern; the match must
// cover the whole text.
bool MatchesWholeText(const QRegularExpression& pattern, const QString& text)
{
    const QRegularExpressionMatch match = pattern.match(text);
    // Only the first match counts: the pattern "a|ab" finds just "a" in "ab", so the lengths
    // differ and the text is rejected.
    return match.hasMatch() && match.capturedLength(0) == text.size();
}

/// The normalised name of a locale text, empty when it names no locale. Manifests repeat a handful of
/// languages thousands of times, so each thread remembers the texts it has met.
QString LocaleName(const QString& text)
{
    constexpr qsizetype cacheLimit = 256;
    // One cache per thread needs no lock. Texts that name no locale are stored too, with an empty
    // name, so they are not parsed again.
    thread_local QHash<QString, QString> names;
    const auto found = names.constFind(text);
    if (found != names.constEnd()) {
        return found.value();
    }
    // QLocale turns a text it does not recognise into the C locale, so that result means "no
    // locale"; the text "C" itself is treated the same way. "de_DE" becomes "de-de".
    const QLocale locale(text);
    const QString name = locale == QLocale::c()
                             ? QString()
                             : locale.name().replace(QLatin1Char('_'), QLatin1Char('-')).toLower();
    // Emptying the full cache before the insert keeps it at 256 entries or fewer, however many
    // different texts arrive.
    if (names.size() >= cacheLimit) {
        names.clear();
    }
    names.insert(text, name);
    return name;
}

} // namespace

bool ConsistsOf(QStringView text, QLatin1String extras)
{
    if (text.isEmpty()) {
        return false;
    }
    // One bit per ASCII character that may occur: digits, letters, then the extras.
    quint64 allowed[2] = {0x03ff000000000000ull, 0x07fffffe07fffffeull};
    for (const char c : extras) {
        // A plain char may be signed, and a negative value would give a wrong index.
        const auto u = static_cast<unsigned char>(c);
        if (u < 128) {
            // The upper part of the code picks the word and the low six bits pick the bit: '.' is
            // 46, so word 0, bit 46; '_' is 95, so word 1, bit 31.
            allowed[u >> 6] |= quint64(1) << (u & 63);
        }
    }
    const char16_t* character = text.utf16();
    const char16_t* const end = character + text.size();
    for (; character != end; ++character) {
        const unsigned u = *character;
        // The range test must come first, since a code of 128 or more would index past the two
        // words.
        if (u >= 128 || !((allowed[u >> 6] >> (u & 63)) & 1u)) {
            return false;
        }
    }
    return true;
}

bool ConsistsOfLine(QStringView text, QLatin1String extras)
{
    // Just one break is removed: "1.2\n" is checked as "1.2", while "\n" alone becomes empty and
    // fails.
    return ConsistsOf(text.endsWith(QLatin1Char('\n')) ? text.chopped(1) : text, extras);
}

void ValidateCharacters(const QString& text, QLatin1String extras, const QString& field)
{
    if (!ConsistsOf(text, extras)) {
        throw Core::LogicErrorException(QStringLiteral("Incorrect %1 format: ").arg(field) + text);
    }
}

void ValidateId(const QString& id)
{
    ValidateCharacters(id, QLatin1String("{}._-"), QStringLiteral("id"));
}

QString NormalizeLanguage(const QString& text)
{
    // An empty text returns before the lookup, so it is not logged as an error.
    if (text.isEmpty()) {
        return Core::Constants::DefaultLocaleName;
    }
    const QString name = LocaleName(text);
    if (name.isEmpty()) {
        Core::LogError(QStringLiteral("Incorrect language format: ") + text);
        return Core::Constants::DefaultLocaleName;
    }
    return name;
}

void ValidateMsiCode(const QString& text, const QString& message)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\{[a-fA-F0-9]{8}(-[a-fA-F0-9]{4}){3}-[a-fA-F0-9]{12}\\}$"));
    if (!MatchesWholeText(pattern, text)) {
        throw Core::LogicErrorException(message + text);
    }
}

void ValidateFormat(const QString& text, const QRegularExpression& pattern, const QString& field)
{
    // Tested first because a broken pattern matches nothing, and the error would then blame the
    // text.
    if (!pattern.isValid()) {
        throw Core::LogicErrorException(
            QStringLiteral("Incorrect %1 format regular expression: %2").arg(field, pattern.errorString()));
    }
    if (!MatchesWholeText(pattern, text)) {
        throw Core::LogicErrorException(QStringLiteral("Incorrect %1 format: ").arg(field) + text);
    }
}

} // namespace BramoInstaller::DataModel
