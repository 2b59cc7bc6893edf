/*
 * Reads, checks, prints and matches version ranges in bracket notation, where a square bracket
 * includes its bound and a round one excludes it. The text constructor checks the shape, takes the
 * inclusion flags from the brackets and lets ReadBounds fill in the versions, before it compares
 * the two bounds. A side left empty is marked by an undefined flag, which MatchRange and both
 * printing methods consult before they use that bound. The ordering of Version decides all
 * comparisons, so bounds that differ only in spelling count as equal.
 */
#include "core/version/VersionRange.h"

#include "core/exception/LogicErrorException.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/version/VersionText.h"

#include <QRegularExpression>
#include <QStringList>

#include <limits>

namespace BramoInstaller::Core {

namespace {

const QRegularExpression& RangeExpression()
{
    // Compiled on the first call and then kept. The single arg call fills both %1 places with the
    // same version pattern.
    static const QRegularExpression expression(
        QStringLiteral(R"(^[\[\(]{1}(%1)?,?(%1)?[\]\)]{1}$)").arg(VersionText::UnanchoredVersionPattern()));
    return expression;
}

bool IsVersionOrEmpty(QStringView text)
{
    VersionText::VersionParts parts;
    return text.isEmpty() || VersionText::SplitVersion(text, parts);
}

// Brackets around an optional version, an optional comma and another optional version. The common forms
// (at most one comma, each side a version or nothing) are recognised directly; any other text is left to
// the expression, which also accepts two versions written without a comma between them.
bool HasRangeShape(const QString& text)
{
    // Two characters are the least a range can have, and the slice below needs them: "[]" gives an
    // empty inner part of length 0. It passes as a shape and is refused later by ReadBounds.
    if (text.size() >= 2) {
        const QChar first = text.front();
        const QChar last = text.back();
        if ((first == QLatin1Char('[') || first == QLatin1Char('(')) &&
            (last == QLatin1Char(']') || last == QLatin1Char(')'))) {
            const QStringView inner = QStringView(text).sliced(1, text.size() - 2);
            const qsizetype comma = inner.indexOf(QLatin1Char(','));
            if (comma < 0 && IsVersionOrEmpty(inner)) {
                return true;
            }
            if (comma >= 0 && IsVersionOrEmpty(inner.first(comma)) &&
                IsVersionOrEmpty(inner.sliced(comma + 1))) {
                return true;
            }
        }
    }
    const QRegularExpression& expression = RangeExpression();
    // An invalid pattern would match nothing and make good ranges look wrong, so it is reported as
    // an error of its own.
    if (!expression.isValid()) {
        throw LogicErrorException(QStringLiteral("Incorrect version range format regular expression: ") +
                                  expression.errorString());
    }
    return expression.match(text).hasMatch();
}

[[noreturn]] void Fail(const char* message, const QString& text)
{
    throw LogicErrorException(QLatin1String(message) + text);
}

} // namespace

VersionRange::VersionRange(const QString& text)
{
    const QString cleaned = VersionText::Clean(text);
    minimalVersionIncluded = false;
    maximalVersionIncluded = false;

    if (!HasRangeShape(cleaned)) {
        Fail("Incorrect version range format: ", cleaned);
    }
    if (cleaned.startsWith(QLatin1Char('['))) {
        minimalVersionIncluded = true;
    } else if (!cleaned.startsWith(QLatin1Char('('))) {
        Fail("Invalid version range format, minimal version inclusion is not defined: ", cleaned);
    }
    if (cleaned.endsWith(QLatin1Char(']'))) {
        maximalVersionIncluded = true;
    } else if (!cleaned.endsWith(QLatin1Char(')'))) {
        Fail("Invalid version range format, maximal version inclusion is not defined: ", cleaned);
    }

    // A view into cleaned without the brackets, so cleaned must stay unchanged while the view is
    // in use.
    const QStringView inner = QStringView(cleaned).sliced(1, cleaned.size() - 2);
    const qsizetype comma = inner.indexOf(QLatin1Char(','));
    const bool twoParts = comma >= 0;
    // A lone version makes sense only as an exact one: "[1.2]" passes, while "(1.2)" and "[1.2)"
    // are refused. A second comma is refused as well.
    if ((twoParts && inner.indexOf(QLatin1Char(','), comma + 1) >= 0) ||
        (!twoParts && !(minimalVersionIncluded && maximalVersionIncluded))) {
        Fail("Invalid version range format, version range specified incorrectly: ", inner.toString());
    }
    // The inclusion flags must be set by now, because ReadBounds uses them to decide whether a
    // bound may be missing.
    ReadBounds(twoParts ? inner.first(comma) : inner, twoParts ? inner.sliced(comma + 1) : QStringView(),
               twoParts, inner);

    if (minimalVersion > maximalVersion) {
        Fail("Invalid version range format, minimal version is greater than maximal version: ",
             inner.toString());
    }
    // With equal bounds, excluding either one leaves no version that could match: "[1.2,1.2]" is
    // valid, "[1.2,1.2)" is not.
    if (minimalVersion == maximalVersion && !(minimalVersionIncluded && maximalVersionIncluded)) {
        Fail("Invalid version range format, minimal version is equal to maximal version, but not both bounds "
             "are "
             "included: ",
             inner.toString());
    }
}

VersionRange::VersionRange(const Version& minimal, const Version& maximal, bool minimalIncluded,
                           bool maximalIncluded)
    : minimalVersion(minimal), maximalVersion(maximal), minimalVersionIncluded(minimalIncluded),
      maximalVersionIncluded(maximalIncluded)
{
    // The same two rules as for a parsed range, here with no text to quote in the message.
    if (minimal > maximal) {
        throw LogicErrorException(
            QStringLiteral("Invalid version range format, minimal version is greater than maximal version"));
    }
    if (minimal == maximal && !(minimalIncluded && maximalIncluded)) {
        throw LogicErrorException(QStringLiteral("Invalid version range format, minimal version is equal to "
                                                 "maximal version, but not both bounds are included"));
    }
}

// Turns the two sides into versions. A side may be empty only if its bracket is round and the
// other side is given: "(,2.0]" and "[1.0,)" pass, "(,)" and "[,2.0]" throw. Version itself throws
// when a side is not a version.
void VersionRange::ReadBounds(QStringView lower, QStringView upper, bool twoParts, QStringView inner)
{
    if (!lower.isEmpty()) {
        minimalVersion = Version(lower.toString());
    } else if (twoParts && upper.isEmpty()) {
        Fail("Invalid version range format, version range specified incorrectly: ", inner.toString());
    } else if (minimalVersionIncluded) {
        Fail("Invalid version range format, minimal version included, but not defined: ", inner.toString());
    } else {
        // minimalVersion is left as it was; the flag tells the other methods not to use it as a
        // limit.
        minimalVersionUndefined = true;
    }

    if (!twoParts) {
        // A lone version is both bounds, so "[1.2]" matches just the versions equal to 1.2.
        maximalVersion = minimalVersion;
        return;
    }
    if (!upper.isEmpty()) {
        maximalVersion = Version(upper.toString());
    } else if (maximalVersionIncluded) {
        Fail("Invalid version range format, maximal version included, but not defined: ", inner.toString());
    } else {
        // The undefined upper bound still gets a real value, so the check that the minimal version
        // is not greater works without a special case.
        maximalVersion = MaximalVersion();
        maximalVersionUndefined = true;
    }
}

// The release is left empty on purpose: a version without a release sorts above the same numbers
// with one, so no version is greater than this.
Version VersionRange::MaximalVersion()
{
    constexpr int maximum = std::numeric_limits<int>::max();
    static const Version maximal(maximum, maximum, maximum, maximum, QString(), QString());
    return maximal;
}

bool VersionRange::IsMatchAnyVersion() const
{
    // Both bounds must be included. A range read from text with an open side has that side
    // excluded, so it does not count here, however wide it is.
    return minimalVersionIncluded && maximalVersionIncluded && minimalVersion.IsMinimal() &&
           maximalVersion.IsMaximal();
}

bool VersionRange::IsNull() const
{
    // Equal bounds that are both excluded are refused by the two checking constructors, so this
    // state cannot be confused with a range they built.
    return minimalVersion.IsMinimal() && maximalVersion.IsMinimal() && !minimalVersionIncluded &&
           !maximalVersionIncluded;
}

void VersionRange::SetToNull()
{
    minimalVersion = Version();
    maximalVersion = Version();
    minimalVersionIncluded = false;
    maximalVersionIncluded = false;
    minimalVersionUndefined = false;
    maximalVersionUndefined = false;
}

VersionRange VersionRange::GetNull()
{
    VersionRange range;
    // Sets every field explicitly, so the result does not depend on what the default constructor
    // leaves.
    range.SetToNull();
    return range;
}

bool VersionRange::MatchRange(const Version& version) const
{
    const bool belowUpper = maximalVersionIncluded ? version <= maximalVersion : version < maximalVersion;
    const bool aboveLower = minimalVersionIncluded ? minimalVersion <= version : minimalVersion < version;
    if (minimalVersionUndefined) {
        return belowUpper;
    }
    if (maximalVersionUndefined) {
        return aboveLower;
    }
    // Releases sort below their plain version, so 2.0-beta matches "[1.0,2.0)" while 2.0 does not.
    // The null range matches nothing, as no version is both above and below the same bound.
    return aboveLower && belowUpper;
}

// One matching range is enough, and an empty list matches nothing.
bool VersionRange::MatchVersionRange(const Version& version, const QList<VersionRange>& ranges)
{
    for (const VersionRange& range : ranges) {
        if (range.MatchRange(version)) {
            return true;
        }
    }
    return false;
}

QString VersionRange::ToString() const
{
    const bool boundsEqual = minimalVersion == maximalVersion;
    QString result;
    if (minimalVersionIncluded) {
        result = QLatin1Char('[') + minimalVersion.ToString();
    } else {
        result = QLatin1Char('(');
        // An excluded bound at the very bottom is left out like an undefined one, so the text
        // begins with "(,".
        if (!minimalVersion.IsMinimal() && !minimalVersionUndefined) {
            result += minimalVersion.ToString();
        }
    }
    // The comma is dropped only for an exact version: "[1.2,1.2]" prints as "[1.2]", and the upper
    // bound is then left out below as well.
    if (!(minimalVersionIncluded && maximalVersionIncluded && boundsEqual)) {
        result += QLatin1Char(',');
    }
    if (maximalVersionIncluded) {
        if (!boundsEqual) {
            result += maximalVersion.ToString();
        }
        result += QLatin1Char(']');
    } else {
        if (!maximalVersion.IsMaximal() && !maximalVersionUndefined) {
            result += maximalVersion.ToString();
        }
        result += QLatin1Char(')');
    }
    return result;
}

QString VersionRange::ToHumanReadableString() const
{
    using Strings = UserVisibleStringsBase;
    const QString lower = minimalVersion.ToString();
    const QString upper = maximalVersion.ToString();
    const bool boundsEqual = minimalVersion == maximalVersion;
    const bool bothIncluded = minimalVersionIncluded && maximalVersionIncluded;
    const bool bothExcluded = !minimalVersionIncluded && !maximalVersionIncluded;

    // The order of the cases matters from here on: the exact version comes before the inclusive
    // range, and open sides come before the forms that print both bounds, so a filled-in bound is
    // not shown to the user.
    if (bothIncluded && boundsEqual) {
        return Strings::Translate(Strings::VersionRangeExactVersion).arg(lower);
    }
    if (minimalVersionUndefined) {
        return Strings::Translate(maximalVersionIncluded ? Strings::VersionRangeMaximalVersionInclusive
                                                         : Strings::VersionRangeMaximalVersionExclusive)
            .arg(upper);
    }
    if (minimalVersionIncluded && maximalVersionUndefined) {
        return Strings::Translate(Strings::VersionRangeMinimalVersionInclusive).arg(lower);
    }
    if (bothIncluded) {
        return Strings::Translate(Strings::VersionRangeExactRangeInclusive).arg(lower, upper);
    }
    if (!minimalVersionIncluded && maximalVersionUndefined) {
        return Strings::Translate(Strings::VersionRangeMinimalVersionExclusive).arg(lower);
    }
    // Equal bounds that get this far are not both included, which is the null range; it has no
    // readable form and gives an empty string.
    if (boundsEqual) {
        return QString();
    }
    if (bothExcluded) {
        return Strings::Translate(Strings::VersionRangeExactRangeExclusive).arg(lower, upper);
    }
    if (minimalVersionIncluded) {
        return Strings::Translate(
                   Strings::VersionRangeExactRangeMinimalVersionInclusiveMaximalVersionExclusive)
            .arg(lower, upper);
    }
    // What remains is an excluded minimal and an included maximal version, such as "(1.0,2.0]".
    return Strings::Translate(Strings::VersionRangeExactRangeMinimalVersionExclusiveMaximalVersionInclusive)
        .arg(lower, upper);
}

bool VersionRange::operator==(const VersionRange& other) const
{
    // The undefined flags are not compared, so "[1.0,)" equals a range built from 1.0, included,
    // and MaximalVersion, excluded.
    return minimalVersion == other.minimalVersion && maximalVersion == other.maximalVersion &&
           minimalVersionIncluded == other.minimalVersionIncluded &&
           maximalVersionIncluded == other.maximalVersionIncluded;
}

bool VersionRange::operator!=(const VersionRange& other) const
{
    return !(*this == other);
}

} // namespace BramoInstaller::Core
