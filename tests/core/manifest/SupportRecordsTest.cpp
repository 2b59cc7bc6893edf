#include "core/exception/Exceptions.h"
#include "core/manifest/FileSystemTypeConversion.h"
#include "core/manifest/reader/SupportedIDEReader.h"
#include "core/manifest/reader/SupportedOperatingSystemReader.h"
#include "tests/support/JsonReadOutcome.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;
using TestSupport::ReadJsonText;
using TestSupport::ReadValidJsonText;

namespace {

OperatingSystemDefinition ReadDefinition(const QString& json)
{
    return ReadValidJsonText(json, &DeserializeOperatingSystemDefinition);
}

} // namespace

TEST(OperatingSystemDefinition, NamesAreReadInAnyCase)
{
    const struct
    {
        const char* type;
        OperatingSystem system;
        OperatingSystemType family;
        const char* display;
        const char* familyDisplay;
    } cases[] = {
        {"Ubuntu", OperatingSystem::Ubuntu, OperatingSystemType::Linux, "Ubuntu", "Linux"},
        {"UBUNTU", OperatingSystem::Ubuntu, OperatingSystemType::Linux, "Ubuntu", "Linux"},
        {"macos", OperatingSystem::MacOS, OperatingSystemType::MacOS, "macOS", "macOS"},
        {"WindowsServer", OperatingSystem::WindowsServer, OperatingSystemType::Windows, "Windows Server",
         "Windows"},
        {"sles", OperatingSystem::Sles, OperatingSystemType::Linux, "SUSE Linux Enterprise Server", "Linux"},
        {"rockylinux", OperatingSystem::RockyLinux, OperatingSystemType::Linux, "Rocky Linux", "Linux"},
    };
    for (const auto& c : cases) {
        const OperatingSystemDefinition definition =
            ReadDefinition(QStringLiteral(R"j({"type":"%1"})j").arg(QString::fromLatin1(c.type)));
        EXPECT_EQ(definition.GetOperatingSystem(), c.system) << c.type;
        EXPECT_EQ(definition.GetOperatingSystemType(), c.family) << c.type;
        EXPECT_EQ(definition.GetOperatingSystemString(), QString::fromLatin1(c.display)) << c.type;
        EXPECT_EQ(definition.GetOperatingSystemTypeString(), QString::fromLatin1(c.familyDisplay)) << c.type;
        EXPECT_TRUE(definition.GetVersion().IsMatchAnyVersion()) << c.type;
    }
}

TEST(OperatingSystemDefinition, BadTextsFailWithTheirMessages)
{
    const struct
    {
        const char* json;
        int type;
        const char* message;
    } cases[] = {
        {R"j({"type":"Ubuntu 22.04"})j", 4, "Incorrect OS: Ubuntu 22.04"},
        {R"j({"type":"unknown"})j", 4, "Incorrect OS: unknown"},
        {R"j({"type":""})j", 4, "Incorrect OS: "},
        {R"j({"version":"[1.0,2.0]"})j", 17,
         "'class BramoInstaller::DataModel::OperatingSystemDefinition' field 'type' not found"},
        {R"j({"type":8})j", 4, "JSON value 'type' is not string"},
        {R"j({"type":"debian","version":"11"})j", 4, nullptr},
    };
    for (const auto& c : cases) {
        const auto outcome = ReadJsonText(QString::fromLatin1(c.json), &DeserializeOperatingSystemDefinition);
        ASSERT_TRUE(outcome.Failed()) << c.json;
        EXPECT_EQ(outcome.errorType, c.type) << c.json;
        if (c.message != nullptr) {
            EXPECT_EQ(outcome.error, QString::fromLatin1(c.message)) << c.json;
        }
    }
}

TEST(OperatingSystemDefinition, MacOSElevenAndLaterAreRenumbered)
{
    const struct
    {
        const char* type;
        const char* version;
        const char* expected;
    } cases[] = {
        {"macos", "[10.15,10.17]", "[10.15,12.0]"},          {"macos", "(10.16.3,11.2)", "(11.0,11.2)"},
        {"macos", "[10.14,10.15]", "[10.14,10.15]"},         {"ubuntu", "[10.15,10.17]", "[10.15,10.17]"},
        {"windowsclient", "[10.15,10.17]", "[10.15,10.17]"},
    };
    for (const auto& c : cases) {
        const OperatingSystemDefinition definition =
            ReadDefinition(QStringLiteral(R"j({"type":"%1","version":"%2"})j")
                               .arg(QLatin1String(c.type), QLatin1String(c.version)));
        EXPECT_EQ(definition.GetVersion(), Core::VersionRange(QString::fromLatin1(c.expected)))
            << c.type << " " << c.version;
    }
    // Inclusion flags survive the renumbering.
    const Core::VersionRange open =
        ReadDefinition(R"j({"type":"macos","version":"(10.15,10.17)"})j").GetVersion();
    EXPECT_FALSE(open.IsMinimalVersionIncluded());
    EXPECT_FALSE(open.IsMaximalVersionIncluded());
    EXPECT_EQ(open.GetMaximalVersion(), Core::Version("12.0"));

    // 10.20 becomes 15.0, above the maximum 11.0: the range cannot be rebuilt.
    const auto inverted = ReadJsonText(QStringLiteral(R"j({"type":"macos","version":"[10.20,11.0]"})j"),
                                       &DeserializeOperatingSystemDefinition);
    EXPECT_TRUE(inverted.Failed());
    EXPECT_EQ(inverted.errorType, 4);
}

TEST(OperatingSystemDefinition, ToStringJoinsDisplayTextAndRange)
{
    EXPECT_EQ(OperatingSystemDefinition().ToString(), "Unknown-" + Core::VersionRange().ToString());
    EXPECT_EQ(ReadDefinition(R"j({"type":"ubuntu","version":"[20.04,22.04]"})j").ToString(),
              "Ubuntu-" + Core::VersionRange("[20.04,22.04]").ToString());
}

TEST(SupportedOperatingSystem, TypesCollapseToCriticalOrWarning)
{
    const struct
    {
        const char* json;
        PreRequisiteType type;
    } cases[] = {
        {R"j({})j", PreRequisiteType::Warning},
        {R"j({"type":"critical"})j", PreRequisiteType::Critical},
        {R"j({"type":"Critical-Retry"})j", PreRequisiteType::Critical},
        {R"j({"type":"warning-retry"})j", PreRequisiteType::Warning},
        {R"j({"type":"fatal"})j", PreRequisiteType::Warning},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            ReadValidJsonText(QString::fromLatin1(c.json), &DeserializeSupportedOperatingSystem).GetType(),
            c.type)
            << c.json;
    }
}

TEST(SupportedOperatingSystem, DuplicatesAreDroppedPerListWithAWarning)
{
    TestSupport::LogCapture log;
    const SupportedOperatingSystem supported = ReadValidJsonText(
        R"j({"supported":[{"type":"ubuntu","version":"[20.04,22.04]"},{"type":"ubuntu","version":"[24.04,)"},
                         {"type":"Ubuntu","version":"[20.04,22.04]"}],
            "unsupported":{"type":"ubuntu","version":"[20.04,22.04]"}})j",
        &DeserializeSupportedOperatingSystem);
    ASSERT_EQ(supported.GetSupportedOperatingSystems().size(), 2);
    EXPECT_EQ(supported.GetSupportedOperatingSystems()[1].GetVersion(), Core::VersionRange("[24.04,)"));
    ASSERT_EQ(supported.GetUnSupportedOperatingSystems().size(), 1);
    const QString text = "Ubuntu-" + Core::VersionRange("[20.04,22.04]").ToString();
    EXPECT_EQ(log.Messages().filter("<SupportedOS::").size(), 1);
    EXPECT_TRUE(
        log.Messages().contains("<SupportedOS::PushBackSupportedOperatingSystem>. SupportedOperatingSystem "
                                "already has OperatingSystemDefinition [" +
                                text + "] in supported list"));

    TestSupport::LogCapture second;
    ReadValidJsonText(R"j({"unsupported":[{"type":"fedora"},{"type":"FEDORA"}]})j",
                      &DeserializeSupportedOperatingSystem);
    EXPECT_TRUE(second.Messages().contains(
        "<SupportedOS::PushBackUnSupportedOperatingSystem>. SupportedOperatingSystem already has "
        "OperatingSystemDefinition [Fedora-" +
        Core::VersionRange().ToString() + "] in unSupported list"));
}

TEST(SupportedIDE, TextsNameTheirIDEs)
{
    const struct
    {
        const char* type;
        IDE ide;
    } cases[] = {
        {"eclipse", IDE::Eclipse},
        {"Eclipse-CPP 2023", IDE::Eclipse},
        {"VisualStudio2019", IDE::VS2019},
        {"VS2019", IDE::VS2019},
        {"vs2010", IDE::VS2010},
        {"visualstudio2026", IDE::VS2026},
        {"Xcode", IDE::Xcode},
    };
    for (const auto& c : cases) {
        const SupportedIDE ide = ReadValidJsonText(
            QStringLiteral(R"j({"type":"%1","version":"[16.0,17.0)"})j").arg(QLatin1String(c.type)),
            &DeserializeSupportedIDE);
        EXPECT_EQ(ide.GetIDE(), c.ide) << c.type;
        EXPECT_EQ(ide.GetVersion(), Core::VersionRange("[16.0,17.0)")) << c.type;
    }
    for (const char* bad : {"vs2012", "visual studio 2019", "xcode15"}) {
        const auto outcome = ReadJsonText(QStringLiteral(R"j({"type":"%1"})j").arg(QLatin1String(bad)),
                                          &DeserializeSupportedIDE);
        EXPECT_EQ(outcome.errorType, 4) << bad;
        EXPECT_EQ(outcome.error, QStringLiteral("Incorrect IDE: ") + QLatin1String(bad));
    }
    EXPECT_EQ(ReadJsonText(R"j({"version":"[1.0,)"})j", &DeserializeSupportedIDE).error,
              "'class BramoInstaller::DataModel::SupportedIDE' field 'type' not found");
}

TEST(FileSystemTypes, ConvertNamesInAnyCaseAndValuesBack)
{
    EXPECT_EQ(StringToFileSystemType("NTFS"), FileSystemType::Ntfs);
    EXPECT_EQ(StringToFileSystemType("overlay"), FileSystemType::Overlay);
    EXPECT_EQ(FileSystemTypeToString(FileSystemType::Gpfs), "gpfs");
    EXPECT_EQ(FileSystemTypeToString(FileSystemType::Apfs), "apfs");
    try {
        StringToFileSystemType("ext4");
        ADD_FAILURE();
    } catch (const Core::CoreException& e) {
        EXPECT_EQ(e.GetType(), 0);
        EXPECT_EQ(e.GetMessage(),
                  "'ext4' is unknown file system type. Conversion to file system type is failed.");
    }
    try {
        FileSystemTypeToString(static_cast<FileSystemType>(12));
        ADD_FAILURE();
    } catch (const Core::CoreException& e) {
        EXPECT_EQ(e.GetType(), 0);
        EXPECT_EQ(e.GetMessage(),
                  "'12' is missing in file system type mapping table. Conversion to string is failed.");
    }
}
