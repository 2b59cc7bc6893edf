#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>

// Text rules shared by Version and VersionRange.
namespace BramoInstaller::Core::VersionText {

/// Blanks anywhere in a version, release, metadata or range text are ignored: "1. 2" reads as "1.2".
inline QString Clean(const QString& text)
{
    const bool hasBlank = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
    return hasBlank ? text.simplified().remove(QLatin1Char(' ')) : text;
}

/// A version text split into its parts: one to four numbers (each one or more ASCII digits, leading zeros
/// allowed), then an optional "-release" and an optional "+metadata", each a dot-separated list of
/// non-empty identifiers of ASCII letters, digits and hyphens. Views into the text that was split.
struct VersionParts
{
    QStringView numbers[4];
    int numberCount = 0;
    QStringView release;
    QStringView metadata;
};

/// Splits a cleaned text that is a version as a whole; false for any other text.
bool SplitVersion(QStringView text, VersionParts& parts);

/// A dot-separated list of non-empty identifiers of ASCII letters, digits and hyphens: the form of a
/// release and of metadata.
bool IsDottedIdentifiers(QStringView text);

/// The digits as an int; false when the value exceeds 2147483647.
bool DigitsToInt(QStringView digits, int& value);

/// A version without anchors or named groups, for embedding in the range expression.
inline QString UnanchoredVersionPattern()
{
    return QStringLiteral(
        R"(([0-9]\d*)(\.([0-9]\d*))?(\.([0-9]\d*))?(\.([0-9]\d*))?)"
        R"((?:-((?:[0-9]\d*|\d*[a-zA-Z-][0-9a-zA-Z-]*)(?:\.(?:[0-9]\d*|\d*[a-zA-Z-][0-9a-zA-Z-]*))*))?)"
        R"((?:\+([0-9a-zA-Z-]+(?:\.[0-9a-zA-Z-]+)*))?)");
}

} // namespace BramoInstaller::Core::VersionText
