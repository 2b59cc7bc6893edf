#pragma once

#include "core/version/Version.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace BramoInstaller::Core {

/// An interval of versions in bracket notation: "[1.0,2.0)" is 1.0 <= v < 2.0, "(,2.0]" is v <= 2.0,
/// "[1.2.3]" is exactly 1.2.3. The default range, [minimal version,
/// 2147483647.2147483647.2147483647.2147483647], matches every version; the null range (minimal, minimal)
/// matches none.
class VersionRange
{
public:
    /// Parses bracket notation; blanks are ignored. Throws LogicErrorException on bad text.
    explicit VersionRange(const QString& text);
    /// Throws LogicErrorException when minimal > maximal, or when they are equal and an end is excluded.
    VersionRange(const Version& minimal = Version(), const Version& maximal = MaximalVersion(),
                 bool minimalIncluded = true, bool maximalIncluded = true);

    Version GetMinimalVersion() const { return minimalVersion; }
    Version GetMaximalVersion() const { return maximalVersion; }
    bool IsMinimalVersionIncluded() const { return minimalVersionIncluded; }
    bool IsMaximalVersionIncluded() const { return maximalVersionIncluded; }

    bool IsMatchAnyVersion() const;
    bool IsNull() const;
    /// Makes this the range that matches nothing; an open bound read from a text is forgotten too.
    void SetToNull();
    static VersionRange GetNull();

    bool MatchRange(const Version& version) const;
    /// Whether any range of the list matches; false for an empty list.
    static bool MatchVersionRange(const Version& version, const QList<VersionRange>& ranges);

    QString ToString() const;
    /// A translated sentence describing the range, or an empty text for a shape without one.
    QString ToHumanReadableString() const;

    /// Bounds and inclusion; whether a bound was left open in the text is not compared.
    bool operator==(const VersionRange& other) const;
    bool operator!=(const VersionRange& other) const;

    /// 2147483647.2147483647.2147483647.2147483647 without release: the upper end of open ranges.
    static Version MaximalVersion();

private:
    /// The bounds from the texts before and after the comma (upper unused without a comma); inner, the
    /// text between the brackets, ends every message.
    void ReadBounds(QStringView lower, QStringView upper, bool twoParts, QStringView inner);

    Version minimalVersion;
    Version maximalVersion;
    bool minimalVersionIncluded = true;
    bool minimalVersionUndefined = false;
    bool maximalVersionIncluded = true;
    bool maximalVersionUndefined = false;
};

} // namespace BramoInstaller::Core
