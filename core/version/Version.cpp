#include "core/version/Version.h"

#include "core/exception/LogicErrorException.h"
#include "core/version/VersionText.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <utility>

namespace BramoInstaller::Core {

namespace {

/// The version expression with the numbers of its named groups, looked up once rather than by name on
/// every parse.
struct VersionExpression
{
    QRegularExpression expression{QStringLiteral(
        R"(^(?P<major>[0-9]\d*)(\.(?P<minor>[0-9]\d*))?(\.(?P<update>[0-9]\d*))?(\.(?P<build>[0-9]\d*))?)"
        R"((?:-(?P<release>(?:[0-9]\d*|\d*[a-zA-Z-][0-9a-zA-Z-]*)(?:\.(?:[0-9]\d*|\d*[a-zA-Z-][0-9a-zA-Z-]*))*))?)"
        R"((?:\+(?P<metadata>[0-9a-zA-Z-]+(?:\.[0-9a-zA-Z-]+)*))?$)")};
    const QStringList names = expression.namedCaptureGroups();
    const int numbers[4] = {Group(u"major"), Group(u"minor"), Group(u"update"), Group(u"build")};
    const int release = Group(u"release");
    const int metadata = Group(u"metadata");

    int Group(QStringView name) const { return int(names.indexOf(name)); }

    static const VersionExpression& Instance()
    {
        static const VersionExpression instance;
        return instance;
    }
};

const QRegularExpression& ReleaseExpression()
{
    static const QRegularExpression expression(QStringLiteral(
        R"(^(?P<release>(?:[0-9]\d*|\d*[a-zA-Z-][0-9a-zA-Z-]*)(?:\.(?:[0-9]\d*|\d*[a-zA-Z-][0-9a-zA-Z-]*))*)$)"));
    return expression;
}

const QRegularExpression& MetadataExpression()
{
    static const QRegularExpression expression(
        QStringLiteral(R"(^(?P<metadata>[0-9a-zA-Z-]+(?:\.[0-9a-zA-Z-]+)*)$)"));
    return expression;
}

/// Matches the whole cleaned text or throws with the given message followed by the text.
QRegularExpressionMatch MatchOrThrow(const QRegularExpression& expression, const QString& text,
                                     const QString& message)
{
    if (!expression.isValid()) {
        throw LogicErrorException(message + QStringLiteral(" regular expression: ") +
                                  expression.errorString());
    }
    QRegularExpressionMatch match = expression.match(text);
    if (!match.hasMatch()) {
        throw LogicErrorException(message + QStringLiteral(": ") + text);
    }
    return match;
}

/// Three-way comparison of two releases. Numeric identifiers sort below textual ones and by value, textual
/// ones by Qt's case-sensitive order; a release that runs out of identifiers first is the smaller one, and
/// no release at all is above every release. Equal values (01 and 1) are equal identifiers, so this is a
/// strict weak order consistent with equality.
int CompareReleases(const QString& first, const QString& second)
{
    const QStringList firstParts = first.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    const QStringList secondParts = second.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (firstParts.isEmpty() || secondParts.isEmpty()) {
        if (firstParts.isEmpty() == secondParts.isEmpty()) {
            return 0;
        }
        return firstParts.isEmpty() ? 1 : -1;
    }
    const qsizetype count = std::min(firstParts.size(), secondParts.size());
    for (qsizetype index = 0; index < count; ++index) {
        bool firstNumeric = false;
        bool secondNumeric = false;
        const int firstValue = firstParts[index].toInt(&firstNumeric, 10);
        const int secondValue = secondParts[index].toInt(&secondNumeric, 10);
        if (firstNumeric != secondNumeric) {
            return firstNumeric ? -1 : 1;
        }
        if (firstNumeric) {
            if (firstValue != secondValue) {
                return firstValue < secondValue ? -1 : 1;
            }
            continue;
        }
        const int order = QString::compare(firstParts[index], secondParts[index], Qt::CaseSensitive);
        if (order != 0) {
            return order < 0 ? -1 : 1;
        }
    }
    if (firstParts.size() == secondParts.size()) {
        return 0;
    }
    return firstParts.size() < secondParts.size() ? -1 : 1;
}

int CompareNumbers(int first, int second)
{
    return first == second ? 0 : (first < second ? -1 : 1);
}

bool IsIntegerZero(const QString& text)
{
    bool converted = false;
    return text.toInt(&converted, 10) == 0 && converted;
}

} // namespace

Version::Version()
    : majorText(QStringLiteral("0")), minorText(QStringLiteral("0")), updateText(QStringLiteral("0")),
      buildText(QStringLiteral("0")), release(QStringLiteral("0"))
{
}

Version::Version(const QString& text)
{
    const QString cleaned = VersionText::Clean(text);
    const VersionExpression& groups = VersionExpression::Instance();
    const QRegularExpressionMatch match =
        MatchOrThrow(groups.expression, cleaned, QStringLiteral("Incorrect version format"));
    int* values[4] = {&major, &minor, &update, &build};
    QString* texts[4] = {&majorText, &minorText, &updateText, &buildText};
    for (int index = 0; index < 4; ++index) {
        if (match.hasCaptured(groups.numbers[index])) {
            *texts[index] = match.captured(groups.numbers[index]);
            *values[index] = StringToInt(*texts[index]);
        }
    }
    release = match.captured(groups.release);
    metadata = match.captured(groups.metadata);
}

Version::Version(int major, const QString& release, const QString& metadata)
{
    SetNumbers(major, 0, 0, 0, 1);
    SetRelease(release);
    SetMetadata(metadata);
}

Version::Version(int major, int minor, const QString& release, const QString& metadata)
{
    SetNumbers(major, minor, 0, 0, 2);
    SetRelease(release);
    SetMetadata(metadata);
}

Version::Version(int major, int minor, int update, const QString& release, const QString& metadata)
{
    SetNumbers(major, minor, update, 0, 3);
    SetRelease(release);
    SetMetadata(metadata);
}

Version::Version(int major, int minor, int update, int build, const QString& release, const QString& metadata)
{
    SetNumbers(major, minor, update, build, 4);
    SetRelease(release);
    SetMetadata(metadata);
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

bool Version::IsMaximal() const
{
    constexpr int maximum = std::numeric_limits<int>::max();
    return major == maximum && minor == maximum && update == maximum && build == maximum;
}

QString Version::ToString() const
{
    QStringList numbers;
    for (const QString* text : {&majorText, &minorText, &updateText, &buildText}) {
        if (!text->isEmpty()) {
            numbers.append(*text);
        }
    }
    QString result = numbers.join(QLatin1Char('.'));
    if (result.isEmpty()) {
        return result;
    }
    if (!release.isEmpty()) {
        result += QLatin1Char('-') + release;
    }
    if (!metadata.isEmpty()) {
        result += QLatin1Char('+') + metadata;
    }
    return result;
}

QString Version::ToShortString() const
{
    QStringList numbers;
    for (const QString* text : {&majorText, &minorText}) {
        if (!text->isEmpty()) {
            numbers.append(*text);
        }
    }
    return numbers.join(QLatin1Char('.'));
}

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
    if (majorValue < 0 || minorValue < 0 || updateValue < 0 || buildValue < 0) {
        throw LogicErrorException(
            QStringLiteral("Incorrect version format, version component can not be negative"));
    }
    const int values[4] = {majorValue, minorValue, updateValue, buildValue};
    int* numbers[4] = {&major, &minor, &update, &build};
    QString* texts[4] = {&majorText, &minorText, &updateText, &buildText};
    for (int index = 0; index < count; ++index) {
        *numbers[index] = values[index];
        *texts[index] = QString::number(values[index]);
    }
}

void Version::SetRelease(const QString& text)
{
    if (text.isEmpty()) {
        return;
    }
    const QRegularExpressionMatch match =
        MatchOrThrow(ReleaseExpression(), VersionText::Clean(text),
                     QStringLiteral("Incorrect release version component format"));
    release = match.captured(QStringLiteral("release"));
}

void Version::SetMetadata(const QString& text)
{
    if (text.isEmpty()) {
        return;
    }
    const QRegularExpressionMatch match =
        MatchOrThrow(MetadataExpression(), VersionText::Clean(text),
                     QStringLiteral("Incorrect metadata version component format"));
    metadata = match.captured(QStringLiteral("metadata"));
}

int Version::StringToInt(const QString& text)
{
    bool converted = false;
    const int value = text.toInt(&converted, 10);
    if (!converted) {
        throw LogicErrorException(QStringLiteral("Failed to convert '%1' to integer.").arg(text));
    }
    return value;
}

} // namespace BramoInstaller::Core
