#pragma once

#include <QString>

#include <algorithm>

// Text rules shared by Version and VersionRange.
namespace BramoInstaller::Core::VersionText {

/// Blanks anywhere in a version, release, metadata or range text are ignored: "1. 2" reads as "1.2".
inline QString Clean(const QString& text)
{
    const bool hasBlank = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
    return hasBlank ? text.simplified().remove(QLatin1Char(' ')) : text;
}

/// A version without anchors or named groups, for embedding in the range expression.
inline QString UnanchoredVersionPattern()
{
    return QStringLiteral(
        R"(([0-9]\d*)(\.([0-9]\d*))?(\.([0-9]\d*))?(\.([0-9]\d*))?)"
        R"((?:-((?:[0-9]\d*|\d*[a-zA-Z-][0-9a-zA-Z-]*)(?:\.(?:[0-9]\d*|\d*[a-zA-Z-][0-9a-zA-Z-]*))*))?)"
        R"((?:\+([0-9a-zA-Z-]+(?:\.[0-9a-zA-Z-]+)*))?)");
}

} // namespace BramoInstaller::Core::VersionText
