/*
 * Builds versions from text or from numbers and orders them. Both ways lead to the same state: the
 * four numbers, release and metadata for comparing, and a text for printing. The constructors from
 * numbers run SetNumbers, SetRelease, SetMetadata and ComposeText in that order, while the parsing
 * constructor keeps the cleaned input as its text. Comparisons go through the numbers first and
 * CompareReleases last, and they do not look at the text. Bad input throws LogicErrorException, so
 * no half-built version reaches a caller.
 */
#include "core/version/Version.h"

#include "core/exception/LogicErrorException.h"
#include "core/version/VersionText.h"

#include <QStringList>

#include <algorithm>
#include <limits>
#include <utility>

namespace BramoInstaller::Core {

namespace {

/// The next identifier of a release from position at on, empty ones skipped; a null view at the end.
QStringView NextIdentifier(QStringView release, qsizetype& at)
{
    const qsizetype size = release.size();
    while (at < size && release[at] == QLatin1Char('.')) {
        ++at;
    }
    // The identifier has at least one character unless the end was reached, so a null view can
    // serve as the end mark. "a..b" gives a, then b, then null.
    const qsizetype start = at;
    while (at < size && release[at] != QLatin1Char('.')) {
        ++at;
    }
    return at == start ? QStringView() : release.sliced(start, at - start);
}

/// Three-way comparison of two releases. Numeric identifiers sort below textual ones and by value, textual
/// ones by Qt's case-sensitive order; a release that runs out of identifiers first is the smaller one, and
/// no release at all is above every release. Equal values (01 and 1) are equal identifiers, so this is a
/// strict weak order consistent with equality.
int CompareReleases(QStringView first, QStringView second)
{
    qsizetype firstAt = 0;
    qsizetype secondAt = 0;
    QStringView firstPart = NextIdentifier(first, firstAt);
    QStringView secondPart = NextIdentifier(second, secondAt);
    // This case stands apart from the end of the loop because the result is the opposite: 1.0
    // without a release is above 1.0-beta, although beta is below beta.1.
    if (firstPart.isNull() || secondPart.isNull()) {
        if (firstPart.isNull() == secondPart.isNull()) {
            return 0;
        }
        return firstPart.isNull() ? 1 : -1;
    }
    while (!firstPart.isNull() && !secondPart.isNull()) {
        bool firstNumeric = false;
        bool secondNumeric = false;
        // Digits beyond the int range do not convert, so such an identifier is compared as text
        // and sorts above the numeric ones.
        const int firstValue = firstPart.toInt(&firstNumeric, 10);
        const int secondValue = secondPart.toInt(&secondNumeric, 10);
        if (firstNumeric != secondNumeric) {
            return firstNumeric ? -1 : 1;
        }
        if (firstNumeric) {
            if (firstValue != secondValue) {
                return firstValue < secondValue ? -1 : 1;
            }
        } else {
            const int order = firstPart.compare(secondPart, Qt::CaseSensitive);
            if (order != 0) {
                return order < 0 ? -1 : 1;
            }
        }
        firstPart = NextIdentifier(first, firstAt);
        secondPart = NextIdentifier(second, secondAt);
    }
    // At least one side has run out after equal identifiers. beta against beta.1 gives -1, since
    // the first side ended earlier.
    if (firstPart.isNull() == secondPart.isNull()) {
        return 0;
    }
    return firstPart.isNull() ? -1 : 1;
}

int CompareNumbers(int first, int second)
{
    return first == second ? 0 : (first < second ? -1 : 1);
}

// toInt also returns 0 when it fails, so the flag is needed to tell "0" or "00" from "beta" or an
// empty text.
bool IsIntegerZero(const QString& text)
{
    bool converted = false;
    return text.toInt(&converted, 10) == 0 && converted;
}

} // namespace

Version::Version() : text(QStringLiteral("0.0.0.0-0")), release(QStringLiteral("0")) {}

Version::Version(const QString& text)
{
    const QString cleaned = VersionText::Clean(text);
    VersionText::VersionParts parts;
    if (!VersionText::SplitVersion(cleaned, parts)) {
        throw LogicErrorException(QStringLiteral("Incorrect version format: ") + cleaned);
    }
    int* values[4] = {&major, &minor, &update, &build};
    // Numbers that the text leaves out keep their 0, so "1.2" becomes 1, 2, 0, 0. The right shape
    // does not yet mean that the digits convert to an int, hence the second check.
    for (int index = 0; index < parts.numberCount; ++index) {
        if (!VersionText::DigitsToInt(parts.numbers[index], *values[index])) {
            throw LogicErrorException(
                QStringLiteral("Failed to convert '%1' to integer.").arg(parts.numbers[index]));
        }
    }
    if (!parts.release.isEmpty()) {
        release = parts.release.toString();
    }
    if (!parts.metadata.isEmpty()) {
        metadata = parts.metadata.toString();
    }
    // The parameter hides the member of the same name, so this-> is required.
    this->text = cleaned;
}

Version::Version(int major, const QString& release, const QString& metadata)
{
    SetNumbers(major, 0, 0, 0, 1);
    SetRelease(release);
    SetMetadata(metadata);
    ComposeText();
}

Version::Version(int major, int minor, const QString& release, const QString& metadata)
{
    SetNumbers(major, minor, 0, 0, 2);
    SetRelease(release);
    SetMetadata(metadata);
    ComposeText();
}

Version::Version(int major, int minor, int update, const QString& release, const QString& metadata)
{
    SetNumbers(major, minor, update, 0, 3);
    SetRelease(release);
    SetMetadata(metadata);
    ComposeText();
}

Version::Version(int major, int minor, int update, int build, const QString& release, const QString& metadata)
{
    SetNumbers(major, minor, update, build, 4);
    SetRelease(release);
    SetMetadata(metadata);
    ComposeText();
}

Version Version::ConvertFromEclipseVersion(const QString& text)
{
    QStringList parts = text.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    int numbers[3] = {0, 0, 0};
    int count = 0;
    while (count < 3 && !parts.isEmpty()) {
        bool converted = false;
        const int value = parts.first().toInt(&converted, 10);
        if (!converted) {
            break;
        }
        numbers[count++] = value;
        parts.removeFirst();
    }
    const QString qualifier = parts.join(QLatin1Char('.')).replace(QLatin1Char('_'), QLatin1Char('.'));
    // The constructor is picked by the count, so the text shows just the numbers that were read. A
    // count of 0 means that the text does not begin with a number.
    switch (count) {
    case 1:
        return Version(numbers[0], qualifier, QString());
    case 2:
        return Version(numbers[0], numbers[1], qualifier, QString());
    case 3:
        return Version(numbers[0], numbers[1], numbers[2], qualifier, QString());
    default:
        throw LogicErrorException(QStringLiteral("Incorrect version format: ") + text);
    }
}

bool Version::IsNull() const
{
    return major == 0 && minor == 0 && update == 0 && build == 0 &&
           (release.isEmpty() || release == QLatin1String("0") || IsIntegerZero(release));
}

bool Version::IsMinimal() const
{
    return major == 0 && minor == 0 && update == 0 && build == 0 && IsIntegerZero(release);
}

// The release is not looked at, so a version with these numbers and a release counts as maximal
// too.
bool Version::IsMaximal() const
{
    constexpr int maximum = std::numeric_limits<int>::max();
    return major == maximum && minor == maximum && update == maximum && build == maximum;
}

QString Version::ToString() const
{
    return text;
}

// Cuts the stored text instead of printing the numbers, so the spelling is kept: "1.02.3-beta"
// gives "1.02" and "5-beta" gives "5".
QString Version::ToShortString() const
{
    // The numbers come first and are digits and dots only; the minor number ends at the second dot.
    qsizetype end = 0;
    int dots = 0;
    for (; end < text.size(); ++end) {
        const QChar c = text[end];
        if (c == QLatin1Char('.')) {
            if (++dots == 2) {
                break;
            }
        } else if (c.unicode() < '0' || c.unicode() > '9') {
            break;
        }
    }
    return text.left(end);
}

// Releases are compared by value, not as strings, so 1-01 equals 1-1. Equal versions may therefore
// print differently.
bool Version::operator==(const Version& other) const
{
    return major == other.major && minor == other.minor && update == other.update && build == other.build &&
           CompareReleases(release, other.release) == 0;
}

bool Version::operator!=(const Version& other) const
{
    return !(*this == other);
}

bool Version::operator>(const Version& other) const
{
    // The first pair that differs decides, from major down to build; the releases count only when
    // all four numbers agree.
    for (const auto& [mine, theirs] : {std::pair{major, other.major}, std::pair{minor, other.minor},
                                       std::pair{update, other.update}, std::pair{build, other.build}}) {
        const int order = CompareNumbers(mine, theirs);
        if (order != 0) {
            return order > 0;
        }
    }
    return CompareReleases(release, other.release) > 0;
}

bool Version::operator<(const Version& other) const
{
    // Derived from the other two operators, so that exactly one of less, equal and greater holds
    // for two versions.
    return !(*this == other) && !(*this > other);
}

bool Version::operator<=(const Version& other) const
{
    return *this == other || !(*this > other);
}

bool Version::operator>=(const Version& other) const
{
    return *this == other || *this > other;
}

void Version::SetNumbers(int majorValue, int minorValue, int updateValue, int buildValue, int count)
{
    // Checked before anything is written, for all four values.
    if (majorValue < 0 || minorValue < 0 || updateValue < 0 || buildValue < 0) {
        throw LogicErrorException(
            QStringLiteral("Incorrect version format, version component can not be negative"));
    }
    const int values[4] = {majorValue, minorValue, updateValue, buildValue};
    int* numbers[4] = {&major, &minor, &update, &build};
    text.clear();
    // Only the first count numbers are stored and printed; the rest keep their 0. With count 2 the
    // values 1 and 2 give "1.2".
    for (int index = 0; index < count; ++index) {
        *numbers[index] = values[index];
        if (index > 0) {
            text += QLatin1Char('.');
        }
        text += QString::number(values[index]);
    }
}

void Version::SetRelease(const QString& text)
{
    // An empty argument means no release, which is valid and leaves the member empty; the format
    // check is only for text that was given.
    if (text.isEmpty()) {
        return;
    }
    const QString cleaned = VersionText::Clean(text);
    if (!VersionText::IsDottedIdentifiers(cleaned)) {
        throw LogicErrorException(QStringLiteral("Incorrect release version component format: ") + cleaned);
    }
    release = cleaned;
}

void Version::SetMetadata(const QString& text)
{
    if (text.isEmpty()) {
        return;
    }
    const QString cleaned = VersionText::Clean(text);
    if (!VersionText::IsDottedIdentifiers(cleaned)) {
        throw LogicErrorException(QStringLiteral("Incorrect metadata version component format: ") + cleaned);
    }
    metadata = cleaned;
}

// Appends to the text, so it must run once, after SetNumbers. It reads the members and not the
// constructor arguments, so the text holds the cleaned release and metadata.
void Version::ComposeText()
{
    if (!release.isEmpty()) {
        text += QLatin1Char('-') + release;
    }
    if (!metadata.isEmpty()) {
        text += QLatin1Char('+') + metadata;
    }
}

} // namespace BramoInstaller::Core
