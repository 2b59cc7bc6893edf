#include "core/manifest/OperatingSystemDefinition.h"

#include "core/exception/LogicErrorException.h"

namespace BramoInstaller::DataModel {

namespace {

struct OperatingSystemEntry
{
    const char* text;
    OperatingSystem value;
    const char* display;
    OperatingSystemType type;
};

// Compared in this order; the first equal text wins.
const OperatingSystemEntry operatingSystems[] = {
    {"macos", OperatingSystem::MacOS, "macOS", OperatingSystemType::MacOS},
    {"windowsclient", OperatingSystem::WindowsClient, "Windows Client", OperatingSystemType::Windows},
    {"windowsserver", OperatingSystem::WindowsServer, "Windows Server", OperatingSystemType::Windows},
    {"centos", OperatingSystem::CentOS, "CentOS", OperatingSystemType::Linux},
    {"debian", OperatingSystem::Debian, "Debian", OperatingSystemType::Linux},
    {"fedora", OperatingSystem::Fedora, "Fedora", OperatingSystemType::Linux},
    {"redhat", OperatingSystem::RedHat, "Red Hat", OperatingSystemType::Linux},
    {"ubuntu", OperatingSystem::Ubuntu, "Ubuntu", OperatingSystemType::Linux},
    {"sles", OperatingSystem::Sles, "SUSE Linux Enterprise Server", OperatingSystemType::Linux},
    {"clearlinux", OperatingSystem::ClearLinux, "Clear Linux", OperatingSystemType::Linux},
    {"amazonlinux", OperatingSystem::AmazonLinux, "Amazon Linux", OperatingSystemType::Linux},
    {"kalilinux", OperatingSystem::KaliLinux, "Kali Linux", OperatingSystemType::Linux},
    {"rockylinux", OperatingSystem::RockyLinux, "Rocky Linux", OperatingSystemType::Linux},
};

// macOS 11 and later first reported themselves as 10.16, 10.17 ...; manifests may use either numbering.
bool ToMarketingVersion(Core::Version& version)
{
    if (version.GetMajor() != 10 || version.GetMinor() <= 15) {
        return false;
    }
    version = Core::Version(version.GetMinor() - 5, 0, QString(), QString());
    return true;
}

} // namespace

QString OperatingSystemDefinition::GetOperatingSystemString() const
{
    for (const OperatingSystemEntry& entry : operatingSystems) {
        if (entry.value == operatingSystem) {
            return QString::fromLatin1(entry.display);
        }
    }
    return QStringLiteral("Unknown");
}

QString OperatingSystemDefinition::GetOperatingSystemTypeString() const
{
    switch (operatingSystemType) {
    case OperatingSystemType::Linux:
        return QStringLiteral("Linux");
    case OperatingSystemType::MacOS:
        return QStringLiteral("macOS");
    case OperatingSystemType::Windows:
        return QStringLiteral("Windows");
    default:
        return QStringLiteral("Unknown");
    }
}

QString OperatingSystemDefinition::ToString() const
{
    return GetOperatingSystemString() + QLatin1Char('-') + version.ToString();
}

void OperatingSystemDefinition::SetOperatingSystem(const QString& text)
{
    const QString lower = text.toLower();
    for (const OperatingSystemEntry& entry : operatingSystems) {
        if (lower == QLatin1String(entry.text)) {
            operatingSystem = entry.value;
            operatingSystemType = entry.type;
            return;
        }
    }
    operatingSystem = OperatingSystem::Unknown;
    operatingSystemType = OperatingSystemType::Unknown;
    throw Core::LogicErrorException(QStringLiteral("Incorrect OS: ") + text);
}

void OperatingSystemDefinition::SetVersion(const QString& text)
{
    version = Core::VersionRange(text);
    if (operatingSystemType != OperatingSystemType::MacOS) {
        return;
    }
    Core::Version minimal = version.GetMinimalVersion();
    Core::Version maximal = version.GetMaximalVersion();
    const bool minimalChanged = ToMarketingVersion(minimal);
    const bool maximalChanged = ToMarketingVersion(maximal);
    if (minimalChanged || maximalChanged) {
        // A converted minimum above the maximum throws here and leaves the range as parsed.
        version = Core::VersionRange(minimal, maximal, version.IsMinimalVersionIncluded(),
                                     version.IsMaximalVersionIncluded());
    }
}

} // namespace BramoInstaller::DataModel
