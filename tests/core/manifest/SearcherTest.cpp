#include "core/exception/Exceptions.h"
#include "core/manifest/reader/SearcherReader.h"
#include "tests/support/JsonReadOutcome.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;
using TestSupport::ReadJsonText;
using TestSupport::ReadValidJsonText;
using Type = Searcher::SearcherType;

namespace {

Searcher Read(const QString& json)
{
    return ReadValidJsonText(json, &DeserializeSearcher);
}

const char* const guid = "{0f8fAd5b-D9cb-469f-a165-70867728950e}";

} // namespace

TEST(Searcher, IdIsRequiredButMayBeEmpty)
{
    const auto missing = ReadJsonText(R"j({"fileName":"a"})j", &DeserializeSearcher);
    EXPECT_EQ(missing.errorType, 17);
    EXPECT_EQ(missing.error, "'class BramoInstaller::DataModel::Searcher' field 'id' not found");

    const Searcher empty = Read(R"j({"id":[]})j");
    EXPECT_TRUE(empty.GetIds().isEmpty());
    EXPECT_TRUE(empty.GetId().isEmpty());
    EXPECT_EQ(empty.DetectSearcherType(), Type::None);

    EXPECT_EQ(Read(R"j({"id":"only"})j").GetIds(), QStringList{"only"});
    const Searcher two = Read(R"j({"id":["a","b","a"]})j");
    EXPECT_EQ(two.GetIds(), (QStringList{"a", "b", "a"}));
    EXPECT_EQ(two.GetId(), "a");
}

TEST(Searcher, TheKindFollowsTheFilledFieldsInTheirFixedOrder)
{
    const struct
    {
        const char* keys;
        Type type;
    } cases[] = {
        {R"j("fileName":"studio.ini","registryKey":"HKLM\\Software")j", Type::File},
        {R"j("customFileName":"probe","registryKey":"HKLM")j", Type::Custom},
        {R"j("defaultValue":"1","environmentVariable":"HOME")j", Type::Environment},
        {R"j("registryKey":"HKLM","environmentVariable":"HOME")j", Type::Registry},
        {R"j("msiComponentCodes":["{0F8FAD5B-D9CB-469F-A165-70867728950E}"])j", Type::Msi},
        {R"j("msiUpgradeCode":"{0F8FAD5B-D9CB-469F-A165-70867728950E}","rpmName":"gtk3")j", Type::Msi},
        {R"j("rpmName":"gtk3","debName":"libgtk-3-0")j", Type::Rpm},
        {R"j("debName":"libgtk-3-0","upName":"bramo.studio")j", Type::Deb},
        {R"j("upName":"bramo.studio","graphUpName":"bramo.core")j", Type::Up},
        {R"j("graphUpName":"bramo.core","defaultValue":"x")j", Type::GraphUp},
        {R"j("defaultValue":"x")j", Type::FixedValue},
        {R"j("registryValue":"InstallDir","fileVersion":"[1.0,)","msiInstallPath":"p","upVersion":"[1.0,)")j",
         Type::None},
    };
    for (const auto& c : cases) {
        const Searcher searcher = Read(QStringLiteral(R"j({"id":"v",%1})j").arg(QLatin1String(c.keys)));
        EXPECT_EQ(searcher.DetectSearcherType(), c.type) << c.keys;
    }
}

TEST(Searcher, PackageKindsAnswerThroughTheirBasesOnly)
{
    const Searcher deb = Read(R"j({"id":"v","debName":"libgtk-3-0","debVersion":"[3.24,)"})j");
    EXPECT_EQ(deb.DetectSearcherType(), Type::Deb);
    EXPECT_TRUE(deb.DebSearcher::IsActivated());
    EXPECT_FALSE(deb.RpmSearcher::IsActivated());
    EXPECT_EQ(deb.DebSearcher::GetVersion(), Core::VersionRange("[3.24,)"));
    EXPECT_FALSE(deb.IsRegistrySearcherActivated() || deb.IsFileSearcherActivated() ||
                 deb.IsEnvironmentSearcherActivated() || deb.IsMsiSearcherActivated() ||
                 deb.IsUpSearcherActivated() || deb.IsGraphUpSearcherActivated() ||
                 deb.IsCustomSearcherActivated());

    const Searcher upgrade =
        Read(QStringLiteral(R"j({"id":"v","msiUpgradeCode":"%1"})j").arg(QLatin1String(guid)));
    EXPECT_TRUE(upgrade.IsMsiSearcherActivated());
    EXPECT_EQ(upgrade.GetMsiUpgradeCode(), guid);
}

TEST(Searcher, EveryKeyReachesItsField)
{
    TestSupport::LogCapture log;
    const Searcher s = Read(QStringLiteral(R"j({
        "id": ["studio.path"], "defaultValue": "/opt", "global": true,
        "registryKey": "HKLM\\Software\\Bramo", "registryValue": "Path", "registryType": "REG_SZ", "registryData": "d",
        "fileName": "/etc/os-release", "fileVersion": "[1.0,2.0)", "environmentVariable": "STUDIO_HOME",
        "msiProductCode": "%1", "msiUpgradeCode": "%1", "msiComponentCodes": ["%1", "%1"],
        "msiProductVersion": "(,5.0]", "msiInstallPath": "C:\\Studio",
        "upName": "bramo.studio", "upVersion": "[2.0,)", "upLanguage": "en_US",
        "upProductName": "Bramo Studio", "upProductVersion": "[2024.1]", "upProductLanguage": "",
        "graphUpName": "{core}.x_y-z", "graphUpVersion": "[1,)", "graphUpLanguage": "xx-nowhere",
        "customFileName": "probe", "customFunction": "Find", "customParameters": "--all",
        "customOutputFormat": "%s", "certificateFileNames": ["ca.pem", "ca.pem"]
})j")
                                .arg(QLatin1String(guid)));
    EXPECT_EQ(s.GetDefaultValue(), "/opt");
    EXPECT_TRUE(s.GetGlobal());
    EXPECT_EQ(s.GetRegistryKey(), "HKLM\\Software\\Bramo");
    EXPECT_EQ(s.GetRegistryValue(), "Path");
    EXPECT_EQ(s.GetRegistryType(), "REG_SZ");
    EXPECT_EQ(s.GetRegistryData(), "d");
    EXPECT_EQ(s.GetFileName(), "/etc/os-release");
    EXPECT_EQ(s.GetFileVersion(), Core::VersionRange("[1.0,2.0)"));
    EXPECT_EQ(s.GetEnvironmentVar(), "STUDIO_HOME");
    EXPECT_EQ(s.GetMsiProductCode(), guid);
    EXPECT_EQ(s.GetMsiComponentCodes(), (QStringList{guid, guid}));
    EXPECT_EQ(s.GetMsiProductVersion(), Core::VersionRange("(,5.0]"));
    EXPECT_EQ(s.GetMsiInstallPath(), "C:\\Studio");
    EXPECT_EQ(s.GetUpName(), "bramo.studio");
    EXPECT_EQ(s.GetUpVersion(), Core::VersionRange("[2.0,)"));
    EXPECT_EQ(s.GetUpLanguage(), "en-us");
    EXPECT_EQ(s.GetUpProductName(), "Bramo Studio");
    EXPECT_EQ(s.GetUpProductVersion(), Core::VersionRange("[2024.1]"));
    EXPECT_EQ(s.GetUpProductLanguage(), "en-us");
    EXPECT_EQ(s.GetGraphUpName(), "{core}.x_y-z");
    EXPECT_EQ(s.GetGraphUpVersion(), Core::VersionRange("[1,)"));
    EXPECT_EQ(s.GetGraphUpLanguage(), "en-us");
    EXPECT_TRUE(log.Contains("Incorrect language format: xx-nowhere"));
    EXPECT_EQ(s.GetCustomFileName(), "probe");
    EXPECT_EQ(s.GetCustomFunction(), "Find");
    EXPECT_EQ(s.GetCustomParameters(), QStringList{"--all"});
    EXPECT_EQ(s.GetCustomOutputFormat(), "%s");
    EXPECT_EQ(s.GetCertificateFileNames(), (QStringList{"ca.pem", "ca.pem"}));

    // The copy held through the certificate base is a whole searcher.
    const std::unique_ptr<Certificate> held = std::make_unique<Searcher>(s);
    EXPECT_EQ(held->GetCertificateFileNames().size(), 2);
    static_assert(std::has_virtual_destructor_v<Certificate>);
}

TEST(Searcher, AbsentOptionalKeysKeepTheDefaults)
{
    const Searcher s = Read(R"j({"id":"v"})j");
    EXPECT_TRUE(s.GetUpLanguage().isEmpty());
    EXPECT_TRUE(s.GetGraphUpLanguage().isEmpty());
    EXPECT_FALSE(s.GetGlobal());
    EXPECT_TRUE(s.GetFileVersion().IsMatchAnyVersion());
    EXPECT_TRUE(s.GetCertificateFileNames().isEmpty());
    EXPECT_TRUE(s.DebSearcher::GetName().isEmpty());
}

TEST(Searcher, MalformedValuesStopTheReadingWithTheSettersMessage)
{
    const struct
    {
        const char* keys;
        const char* message;
    } cases[] = {
        {R"j("msiProductCode":"0F8FAD5B-D9CB-469F-A165-70867728950E")j",
         "Incorrect MSI product code format: 0F8FAD5B-D9CB-469F-A165-70867728950E"},
        {R"j("msiProductCode":"{0F8FAD5B-D9CB-469F-A165-70867728950E} ")j",
         "Incorrect MSI product code format: {0F8FAD5B-D9CB-469F-A165-70867728950E} "},
        {R"j("msiUpgradeCode":"{0F8FAD5B-D9CB-469F-A165-70867728950G}")j",
         "Incorrect MSI upgrade code format: {0F8FAD5B-D9CB-469F-A165-70867728950G}"},
        {R"j("msiUpgradeCode":"")j", "Incorrect MSI upgrade code format: "},
        {R"j("msiUpgradeCode":"{0F8FAD5B-D9CB-469F-A165-70867728950E}\n")j",
         "Incorrect MSI upgrade code format: {0F8FAD5B-D9CB-469F-A165-70867728950E}\n"},
        {R"j("msiComponentCodes":["{0F8FAD5B-D9CB-469F-A165-70867728950E}","{bad}"])j",
         "Incorrect MSI component code format: {bad}"},
        {R"j("upName":"bramo studio")j", "Incorrect id format: bramo studio"},
        {R"j("upName":"")j", "Incorrect id format: "},
        {R"j("graphUpName":"a,b")j", "Incorrect id format: a,b"},
        {R"j("debName":"")j", "Incorrect DEB name format: "},
        {R"j("rpmName":"gtk 3")j", "Incorrect RPM name format: gtk 3"},
        {R"j("global":"true")j", "JSON value 'global' is not bool"},
        {R"j("fileName":7)j", "JSON value 'fileName' is not string"},
        {R"j("customParameters":[1])j", "JSON value '' is not string"},
    };
    for (const auto& c : cases) {
        const auto outcome = ReadJsonText(QStringLiteral(R"j({"id":"v",%1})j").arg(QLatin1String(c.keys)),
                                          &DeserializeSearcher);
        EXPECT_EQ(outcome.errorType, 4) << c.keys;
        EXPECT_EQ(outcome.error, QString::fromLatin1(c.message)) << c.keys;
    }
    // A version range must be written in brackets.
    EXPECT_EQ(ReadJsonText(R"j({"id":"v","fileVersion":"1.0"})j", &DeserializeSearcher).errorType, 4);
}
