#pragma once

#include <QString>

namespace BramoInstaller::Core {

/// A version of up to four numbers, an optional release ("-beta.1") and optional build metadata
/// ("+build.5"), ordered like a semantic version with a fourth number. The version keeps the text it was
/// written with next to the numbers: the values drive comparisons, the text drives ToString, so 1.02 prints
/// as 1.02 and equals 1.2. Metadata never takes part in comparisons.
///
/// The default version 0.0.0.0-0 is the minimal version, below every version with non-negative numbers and
/// a release of plain identifiers.
class Version
{
public:
    Version();
    /// Parses a version text; blanks anywhere are ignored. Throws LogicErrorException on bad text.
    explicit Version(const QString& text);
    Version(int major, const QString& release, const QString& metadata);
    Version(int major, int minor, const QString& release, const QString& metadata);
    Version(int major, int minor, int update, const QString& release, const QString& metadata);
    Version(int major, int minor, int update, int build, const QString& release, const QString& metadata);

    /// Reads an Eclipse version (up to three numbers, then a qualifier that becomes the release, "_" read
    /// as "."): 4.2.1.qualifier-1200 gives 4.2.1-qualifier-1200.
    static Version ConvertFromEclipseVersion(const QString& text);

    int GetMajor() const { return major; }
    int GetMinor() const { return minor; }
    int GetUpdate() const { return update; }
    int GetBuild() const { return build; }
    QString GetRelease() const { return release; }
    QString GetMetaData() const { return metadata; }

    /// All numbers 0 and a release that is absent or 0; true for the default version and for "0".
    bool IsNull() const;
    /// All numbers 0 and the release 0: the default version, but not "0".
    bool IsMinimal() const;
    /// All four numbers 2147483647.
    bool IsMaximal() const;

    QString ToString() const;
    /// Major and minor only.
    QString ToShortString() const;

    bool operator==(const Version& other) const;
    bool operator!=(const Version& other) const;
    bool operator<(const Version& other) const;
    bool operator<=(const Version& other) const;
    bool operator>(const Version& other) const;
    bool operator>=(const Version& other) const;

private:
    void SetNumbers(int majorValue, int minorValue, int updateValue, int buildValue, int count);
    void SetRelease(const QString& text);
    void SetMetadata(const QString& text);
    /// Appends the release and the metadata to the numbers in text.
    void ComposeText();

    // The whole text as ToString prints it: the numbers as written, then "-release" and "+metadata" when
    // present. A parsed version shares it with the text it was parsed from.
    QString text;
    int major = 0;
    int minor = 0;
    int update = 0;
    int build = 0;
    QString release;
    QString metadata;
};

} // namespace BramoInstaller::Core
