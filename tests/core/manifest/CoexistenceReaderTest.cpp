/*
 * Checks the readers for dependencies, upgrades and the coexistence record that holds the
 * upgrades. ReadObject sends a JSON literal through the chosen reader and hands back the record,
 * or fills an error string that the failure cases compare word for word. The tests pin down
 * defaults, case handling, range matching and the treatment of duplicates. Duplicate MSI codes and
 * properties do not fail the read; they show up as log messages, so that test captures the log
 * before it reads.
 */
#include "core/exception/Exceptions.h"
#include "core/json/JsonDocument.h"
#include "core/manifest/Coexistence.h"
#include "core/manifest/Dependency.h"
#include "tests/support/JsonReadOutcome.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;

namespace {

// Record is deduced from the reader passed in, so one helper serves all record types here. Tests
// that expect success leave out the error pointer; those that expect failure pass one and ignore
// the returned record.
template <typename Record>
Record ReadObject(const char* json, Record (*reader)(const Core::Json::JsonObject&), QString* error = nullptr)
{
    return TestSupport::ReadJsonTextOr(json, reader, error);
}

} // namespace

TEST(DependencyReader, ReadsKeysWithTheirDefaults)
{
    // The raw string needs its own delimiter because the range ends in a parenthesis followed by a
    // quote, which would close a plain raw literal early.
    const Dependency defaults =
        ReadObject(R"json({"id":"core.lib","version":"[1.0,2.0)"})json", &DeserializeDependency);
    EXPECT_EQ(defaults.GetId(), "core.lib");
    EXPECT_EQ(defaults.GetType(), DependencyType::Required);
    // Visibility has three states: with no "visible" key both questions answer false. An explicit
    // false, as in the next record, makes IsInvisible true.
    EXPECT_FALSE(defaults.IsVisible());
    EXPECT_FALSE(defaults.IsInvisible());
    EXPECT_TRUE(defaults.GetVersion().MatchRange(Core::Version("1.5")));
    // The closing parenthesis excludes the upper bound: [1.0,2.0) takes 1.5 but not 2.0.
    EXPECT_FALSE(defaults.GetVersion().MatchRange(Core::Version("2.0")));

    const Dependency full = ReadObject(R"({"id":"a","version":"1.2","type":"OPTIONAL","visible":false,
        "expression":"[X] == 1","ignoreInstallFailure":true,"when":{"productTags":["x64_Release.2","b"]}})",
                                       &DeserializeDependency);
    // The type is matched without regard to case, so "OPTIONAL" is accepted.
    EXPECT_EQ(full.GetType(), DependencyType::Optional);
    EXPECT_TRUE(full.IsInvisible());
    EXPECT_TRUE(full.GetIgnoreInstallationFailure());
    EXPECT_EQ(full.GetExpression(), "[X] == 1");
    EXPECT_EQ(full.GetWhen().GetProductTags(), (QList<QString>{"x64_Release.2", "b"}));
    // A bare version is the exact range of that version.
    EXPECT_TRUE(full.GetVersion().MatchRange(Core::Version("1.2")));
    EXPECT_FALSE(full.GetVersion().MatchRange(Core::Version("1.3")));

    // An unknown type is no error. "mandatory" is read as Required, the same value as when the key
    // is absent.
    EXPECT_EQ(ReadObject(R"({"id":"a","version":"1","type":"mandatory"})", &DeserializeDependency).GetType(),
              DependencyType::Required);
    // An empty "when" object is valid and gives an empty tag list.
    EXPECT_TRUE(ReadObject(R"({"id":"a","version":"1","when":{}})", &DeserializeDependency)
                    .GetWhen()
                    .GetProductTags()
                    .isEmpty());
}

TEST(DependencyReader, RejectsWhatTheRecordCannotHold)
{
    // Each row names the exact message. The tag row gives "productTags" as a single string, and
    // the complaint is about the tag's format, not about a missing array, so a lone string is read
    // as a list of one.
    const struct
    {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"version":"1"})", "'class BramoInstaller::DataModel::Dependency' field 'id' not found"},
        {R"({"id":"a"})", "'class BramoInstaller::DataModel::Dependency' field 'version' not found"},
        {R"({"id":"a b","version":"1"})", "Incorrect id format: a b"},
        {R"({"id":"a","version":"1","when":{"productTags":"tag{1}"}})",
         "Incorrect productTag format: tag{1}"},
        {R"({"id":"a","version":"1","when":[]})", "JSON value 'when' is not object"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that a message from one row cannot satisfy the next.
        QString error;
        ReadObject(c.json, &DeserializeDependency, &error);
        EXPECT_EQ(error, QString::fromLatin1(c.message)) << c.json;
    }
}

TEST(UpgradeReader, VersionRuleDependsOnWhichKeysArePresent)
{
    const Upgrade byMsi =
        ReadObject(R"({"action":"remove","msiUpgradeCode":"{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}"})",
                   &DeserializeUpgrade);
    // With only an MSI upgrade code the version range stays null. An id or a language, as in the
    // next two reads, gives a range that is not null although no version is written.
    EXPECT_TRUE(byMsi.GetVersion().IsNull());
    EXPECT_FALSE(ReadObject(R"({"action":"remove","id":"x"})", &DeserializeUpgrade).GetVersion().IsNull());
    const Upgrade byLanguage = ReadObject(R"({"action":"Remove","language":"DE_de"})", &DeserializeUpgrade);
    EXPECT_FALSE(byLanguage.GetVersion().IsNull());
    // Languages are normalised to lower case with a hyphen: "DE_de" becomes "de-de".
    EXPECT_EQ(byLanguage.GetLanguage(), "de-de");
    EXPECT_EQ(byLanguage.GetAction(), CoexistenceAction::Remove);
    // The JSON holds neither of these settings, so both flags are on by default.
    EXPECT_TRUE(byLanguage.IsPreventDowngrade());
    EXPECT_TRUE(byLanguage.IsUpgradeMode());

    QString error;
    ReadObject(R"({"id":"x"})", &DeserializeUpgrade, &error);
    EXPECT_EQ(error, "class BramoInstaller::DataModel::Upgrade field 'action' is not found.");
    // An action that is not recognised is reported with the same message as a missing one.
    ReadObject(R"({"action":"replace"})", &DeserializeUpgrade, &error);
    EXPECT_EQ(error, "class BramoInstaller::DataModel::Upgrade field 'action' is not found.");
}

TEST(UpgradeReader, CodesNamesAndPropertiesFollowTheirRules)
{
    // The capture must exist before the read, because the duplicate warnings are logged while the
    // record is being filled.
    TestSupport::LogCapture log;
    const Upgrade upgrade = ReadObject(R"json({"action":"optional-remove","id":"old",
        "msiComponentCodes":["{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}","{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}",
                             "{aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee}"],
        "msiRemoveProperties":{"REBOOT":"ReallySuppress","REBOOT":"Force","MSIFASTINSTALL":"1"},
        "rpmName":"libfoo_bar","debName":"g++","rpmVersion":"[1.0,)"})json",
                                       &DeserializeUpgrade);
    EXPECT_EQ(upgrade.GetAction(), CoexistenceAction::OptionalRemove);
    // Three codes are given and two are kept. The second repeats the first exactly and is dropped
    // with a log message; the third differs only in letter case and counts as a different code.
    EXPECT_EQ(upgrade.GetMsiComponentCodes().size(), 2);
    EXPECT_TRUE(log.Contains("<Upgrade::PushBackMsiComponentCode> Upgrade [old] already has msiComponentCode "
                             "[{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}]"));
    // The first value of a repeated key wins: REBOOT keeps "ReallySuppress" and "Force" is only
    // logged. With MSIFASTINSTALL that leaves two properties.
    EXPECT_EQ(upgrade.GetMsiRemoveProperty().value("REBOOT"), "ReallySuppress");
    EXPECT_EQ(upgrade.GetMsiRemoveProperty().size(), 2);
    EXPECT_TRUE(log.Contains("<Upgrade::PushBackMsiRemoveProperty>. msiRemoveProperties already has value "
                             "[ReallySuppress] for key [REBOOT]"));
    EXPECT_EQ(upgrade.GetRpmName(), "libfoo_bar");
    EXPECT_EQ(upgrade.GetDebName(), "g++");

    // The name rules differ by package format: "libfoo_bar" was accepted as an RPM name above but
    // is refused as a DEB name. MSI codes need their braces. A property value of the wrong type is
    // reported with an empty name, so the message does not tell which property was at fault.
    const struct
    {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"action":"remove","debName":"libfoo_bar"})", "Incorrect DEB name format: libfoo_bar"},
        {R"({"action":"remove","msiProductCode":"AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE"})",
         "Incorrect MSI product code format: AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE"},
        {R"({"action":"remove","msiComponentCodes":"{1}"})", "Incorrect MSI component code format: {1}"},
        {R"({"action":"remove","msiRemoveProperties":["x"]})",
         "JSON value 'msiRemoveProperties' is not object"},
        {R"({"action":"remove","msiRemoveProperties":{"A":1}})", "JSON value '' is not string"},
    };
    for (const auto& c : cases) {
        QString error;
        ReadObject(c.json, &DeserializeUpgrade, &error);
        EXPECT_EQ(error, QString::fromLatin1(c.message)) << c.json;
    }
}

TEST(CoexistenceReader, OneUpgradeObjectIsAListOfOne)
{
    const Coexistence coexistence =
        ReadObject(R"({"sxsMode":true,"upgrades":{"action":"remove","id":"a"}})", &DeserializeCoexistence);
    EXPECT_TRUE(coexistence.IsSXSMode());
    // Fatal on purpose, since the next line indexes the list.
    ASSERT_EQ(coexistence.GetUpgrades().size(), 1);
    EXPECT_EQ(coexistence.GetUpgrades()[0].GetId(), "a");
    // Without the key, side-by-side mode is off.
    EXPECT_FALSE(ReadObject("{}", &DeserializeCoexistence).IsSXSMode());
}
