/*
 * Checks the plain condition kinds and the larger installation condition. ReadJsonText returns an
 * outcome with an error text and a numeric error type, which suits the failure cases, while
 * ReadValidJsonText returns the record itself for reads that must succeed. The plain kinds demand
 * an expression, but an installation condition can be read from an empty object. Further tests
 * cover copying, version and case handling, and duplicates that are dropped with a warning.
 */
#include "core/exception/Exceptions.h"
#include "core/manifest/reader/ConditionReader.h"
#include "core/manifest/reader/InstallationConditionReader.h"
#include "tests/support/JsonReadOutcome.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;
using TestSupport::ReadJsonText;
using TestSupport::ReadValidJsonText;

TEST(Condition, EveryKindRequiresItsExpressionUnderTheNameCondition)
{
    const QString missing = "'class BramoInstaller::DataModel::Condition' field 'expression' not found";
    // Detection and execution conditions report the name of the base class, so all three kinds
    // share this one message.
    EXPECT_EQ(ReadJsonText("{}", &DeserializeCondition).error, missing);
    EXPECT_EQ(ReadJsonText("{}", &DeserializeDetectionCondition).error, missing);
    // Keys are matched by exact case, so "Expression" counts as missing.
    EXPECT_EQ(ReadJsonText(R"j({"Expression":"x"})j", &DeserializeExecutionCondition).error, missing);
    EXPECT_EQ(ReadJsonText("{}", &DeserializeExecutionCondition).errorType, 17);
    EXPECT_EQ(ReadJsonText(R"j({"expression":true})j", &DeserializeCondition).error,
              "JSON value 'expression' is not string");

    // The expression must come back untouched, with both kinds of quotes in it. The JSON below is
    // the same text with the double quotes escaped.
    const QString expression = R"j([os.name] == "debian" && [arch] != 'x86')j";
    const QString json = R"j({"expression":"[os.name] == \"debian\" && [arch] != 'x86'"})j";
    EXPECT_EQ(ReadValidJsonText(json, &DeserializeCondition).GetExpression(), expression);
    EXPECT_EQ(ReadValidJsonText(json, &DeserializeDetectionCondition).GetExpression(), expression);
    EXPECT_EQ(ReadValidJsonText(json, &DeserializeExecutionCondition).GetExpression(), expression);
    // Only an absent expression is an error; an empty one is read as it stands.
    EXPECT_EQ(ReadValidJsonText(R"j({"expression":""})j", &DeserializeCondition).GetExpression(), "");

    // The kinds are used through their base as well.
    const std::unique_ptr<Condition> held =
        std::make_unique<DetectionCondition>(ReadValidJsonText(json, &DeserializeDetectionCondition));
    EXPECT_EQ(held->GetExpression(), expression);
}

TEST(InstallationCondition, AnEmptyObjectIsTheDefaultCondition)
{
    // Nothing is required here, not even the expression that the plain conditions insist on. The
    // operating system part still exists and has the type Warning.
    const InstallationCondition condition = ReadValidJsonText("{}", &DeserializeInstallationCondition);
    EXPECT_TRUE(condition.GetExpression().isEmpty());
    EXPECT_FALSE(condition.GetRequireAdminRights());
    EXPECT_EQ(condition.GetSupportedOperatingSystem().GetType(), PreRequisiteType::Warning);
    EXPECT_TRUE(condition.GetSupportedOperatingSystem().GetSupportedOperatingSystems().isEmpty());
    EXPECT_TRUE(condition.GetSupportedIDEs().isEmpty());
    EXPECT_TRUE(condition.GetSupportedHostArchitectures().isEmpty());
}

TEST(InstallationCondition, AllKeysAreReadAndCopiesKeepTheExpression)
{
    // "unsupported" and "supportedIDE" are each given as one object instead of an array, and both
    // are expected as lists of one.
    const InstallationCondition read = ReadValidJsonText(
        R"j({"requireAdminRights":true,"expression":"[x]","supportedOS":{"type":"critical","unsupported":{"type":"macos","version":"[10.16,)"}},
            "supportedIDE":{"type":"eclipse","version":"[4.20,)"},"supportedHostArchitecture":["x64","x86"]})j",
        &DeserializeInstallationCondition);
    // The checks run on a copy, so a member lost in copying, such as the expression, would fail
    // them.
    const InstallationCondition condition = read;
    EXPECT_TRUE(condition.GetRequireAdminRights());
    EXPECT_EQ(condition.GetExpression(), "[x]");
    EXPECT_EQ(condition.GetSupportedOperatingSystem().GetType(), PreRequisiteType::Critical);
    ASSERT_EQ(condition.GetSupportedOperatingSystem().GetUnSupportedOperatingSystems().size(), 1);
    // The manifest says 10.16 but the record answers 11.0: for macOS the lower bound "[10.16,)" is
    // translated to "[11.0,)" while reading.
    EXPECT_EQ(condition.GetSupportedOperatingSystem().GetUnSupportedOperatingSystems()[0].GetVersion(),
              Core::VersionRange("[11.0,)"));
    ASSERT_EQ(condition.GetSupportedIDEs().size(), 1);
    EXPECT_EQ(condition.GetSupportedIDEs()[0].GetIDE(), IDE::Eclipse);
    // The architectures keep the order of the array.
    EXPECT_EQ(condition.GetSupportedHostArchitectures(),
              (QList<HostArchitecture>{HostArchitecture::X64, HostArchitecture::X86}));
}

TEST(InstallationCondition, BadValuesFailWithTheirMessages)
{
    // The error type is checked along with the text. In these rows a value of the wrong JSON type
    // and a bad operating system give 4, while an unknown architecture and a missing required
    // field give 17. Architectures are matched by exact case, so "X64" fails although "x64" is
    // valid. They must also come as an array, and "supportedOS" must be a single object.
    const struct
    {
        const char* json;
        int type;
        const char* message;
    } cases[] = {
        {R"j({"supportedHostArchitecture":"x64"})j", 4,
         "JSON value 'supportedHostArchitecture' is not array"},
        {R"j({"supportedHostArchitecture":["X64"]})j", 17, "Unknown Host Architecture!"},
        {R"j({"supportedHostArchitecture":["amd64"]})j", 17, "Unknown Host Architecture!"},
        {R"j({"supportedOS":[{"type":"warning"}]})j", 4, "JSON value 'supportedOS' is not object"},
        {R"j({"supportedOS":{"supported":{"type":"Ubuntu 22.04"}}})j", 4, "Incorrect OS: Ubuntu 22.04"},
        {R"j({"supportedIDE":[{"version":"[1.0,)"}]})j", 17,
         "'class BramoInstaller::DataModel::SupportedIDE' field 'type' not found"},
        {R"j({"requireAdminRights":"yes"})j", 4, "JSON value 'requireAdminRights' is not bool"},
    };
    for (const auto& c : cases) {
        const auto outcome = ReadJsonText(QString::fromLatin1(c.json), &DeserializeInstallationCondition);
        EXPECT_EQ(outcome.errorType, c.type) << c.json;
        EXPECT_EQ(outcome.error, QString::fromLatin1(c.message)) << c.json;
    }
}

TEST(InstallationCondition, DuplicatesAreDroppedWithTheirWarnings)
{
    // Capturing starts before the read so that the warnings logged during it are kept.
    TestSupport::LogCapture log;
    const InstallationCondition condition = ReadValidJsonText(
        R"j({"supportedHostArchitecture":["x64","x64"],
            "supportedIDE":[{"type":"xcode","version":"[15.0,)"},{"type":"xcode","version":"[14.0,)"},{"type":"Xcode","version":"[15.0,)"}]})j",
        &DeserializeInstallationCondition);
    EXPECT_EQ(condition.GetSupportedHostArchitectures(), QList<HostArchitecture>{HostArchitecture::X64});
    // Two IDE entries are equal when both the IDE and the version range match. The entry for 14.0
    // stays because its range differs. The third one, "Xcode" with 15.0, equals the first since
    // the IDE name ignores case, so two of the three remain.
    EXPECT_EQ(condition.GetSupportedIDEs().size(), 2);
    // The whole filtered list is compared, which fixes the number of warnings and their order. The
    // IDE warning comes first although the JSON names the architectures first, so the order
    // follows the reader and not the text. The range is formatted with ToString, so the expected
    // text follows that format.
    EXPECT_EQ(
        log.Messages().filter("already has"),
        (QStringList{"<InstallationCondition::PushBackSupportedIDE>. InstallationCondition already has "
                     "SupportedIDE [9," +
                         Core::VersionRange("[15.0,)").ToString() + "]",
                     "<InstallationCondition::PushBackSupportedHostArchitecture>. InstallationCondition "
                     "already has supportedHostArchitecture [1]"}));
}
