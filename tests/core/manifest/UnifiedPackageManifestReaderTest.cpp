#include "core/manifest/reader/UnifiedPackageManifestReader.h"
#include "core/exception/Exceptions.h"
#include "tests/support/JsonReadOutcome.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StudioFixture.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;
using TestSupport::LogCapture;

namespace {

using Outcome = TestSupport::JsonReadOutcome<std::unique_ptr<UnifiedPackageManifest>>;

Outcome Read(const QString& body)
{
    const QString json = QStringLiteral(R"({"id": "bramo.pkg", "version": "1.0", "type": "msi"%1%2})")
                             .arg(body.isEmpty() ? QString() : QStringLiteral(", "), body);
    return TestSupport::ReadJsonText(json, &DeserializeUnifiedPackageManifest);
}

std::shared_ptr<UnifiedPackageManifest> ReadValid(const QString& body)
{
    Outcome outcome = Read(body);
    EXPECT_FALSE(outcome.Failed()) << body.toStdString() << ": " << outcome.error.toStdString();
    return outcome.Failed() ? std::make_shared<UnifiedPackageManifest>() : std::move(*outcome.record);
}

} // namespace

TEST(UnifiedPackageManifestReader, HeaderAloneGivesTheDefaults)
{
    LogCapture log;
    const auto manifest = ReadValid(QString());
    EXPECT_EQ(manifest->GetId(), "bramo.pkg");
    EXPECT_EQ(manifest->GetType(), ManifestType::Msi);
    EXPECT_FALSE(manifest->IsVisible());
    EXPECT_FALSE(manifest->GetPermanent());
    EXPECT_FALSE(manifest->GetGroup());
    EXPECT_TRUE(manifest->GetIgnoreCompleteSessionErrors());
    EXPECT_FALSE(manifest->GetDefaultUlvenorConsentOnBramoNetwork());
    EXPECT_EQ(manifest->GetInstallationDirectorySize(), 0);
    EXPECT_TRUE(manifest->GetPayloads().isEmpty());
    EXPECT_TRUE(manifest->GetDependencies().isEmpty());
    EXPECT_TRUE(manifest->GetProductTags().isEmpty());
    EXPECT_TRUE(manifest->GetDetectionCondition().GetExpression().isEmpty());
    EXPECT_EQ(log.Messages(), (QStringList{"Deserializing Unified Package Manifest from JSON",
                                           "Deserializing Unified Package Manifest from JSON - done."}));
}

TEST(UnifiedPackageManifestReader, AnyKnownTypeIsAcceptedButNoUnknownOne)
{
    for (const char* type : {"component", "cup", "installer", "statemanifest"}) {
        const QString json = QStringLiteral(R"({"id": "a", "version": "1", "type": "%1"})").arg(type);
        EXPECT_FALSE(TestSupport::ReadJsonText(json, &DeserializeUnifiedPackageManifest).Failed()) << type;
    }
    const Outcome unknown = TestSupport::ReadJsonText(
        QStringLiteral(R"({"id": "a", "version": "1", "type": "Msi"})"), &DeserializeUnifiedPackageManifest);
    EXPECT_EQ(unknown.error, "'Msi' is unknown manifest type name. Conversion to manifest type is failed.");
}

TEST(UnifiedPackageManifestReader, ProductTagsStandUnderTheirOwnKey)
{
    LogCapture log;
    EXPECT_EQ(ReadValid(R"("PushBackProductTag": "studio")")->GetProductTags(), QList<QString>{"studio"});
    EXPECT_TRUE(ReadValid(R"("productTags": ["studio"])")->GetProductTags().isEmpty());
    EXPECT_EQ(ReadValid(R"("PushBackProductTag": ["a.b", "c_d-1", "a.b"])")->GetProductTags(),
              (QList<QString>{"a.b", "c_d-1"}));
    EXPECT_TRUE(log.Contains("<UnifiedPackageManifest::PushBackProductTag>. Package bramo.pkg already has "
                             "productTag a.b"));

    const struct
    {
        const char* body;
        const char* error;
    } rejected[] = {
        {R"("PushBackProductTag": ["ok", "two words"])", "Incorrect productTag format: two words"},
        {R"("PushBackProductTag": "")", "Incorrect productTag format: "},
        {R"("PushBackProductTag": "tag\n")", "Incorrect productTag format: tag\n"},
        {R"("PushBackProductTag": [1])", "JSON value '' is not string"},
    };
    for (const auto& c : rejected) {
        const Outcome outcome = Read(c.body);
        EXPECT_TRUE(outcome.Failed()) << c.body;
        EXPECT_EQ(outcome.error, QString::fromUtf8(c.error)) << c.body;
    }
}

TEST(UnifiedPackageManifestReader, DuplicatesAreDroppedWithOneWarningEach)
{
    LogCapture log;
    const auto manifest = ReadValid(R"j(
        "payloads": [{"fileName": "a.tgz"}, {"fileName": "A.tgz"}, {"fileName": "a.tgz", "size": 5}],
        "provides": [{"id": "p", "version": "1.0", "language": "en-us"}, {"id": "p", "version": "1.0", "language": "de-de"},
                     {"id": "p", "version": "1.00", "language": "en-us"}],
        "dependencies": [{"id": "d", "version": "[1.0,2.0)"}, {"id": "d", "version": "[2.0,3.0)"},
                         {"id": "d", "version": "[1.0,2.0)"}],
        "customActions": [{"id": "x", "fileName": "f", "executionType": "pre-install"},
                          {"id": "x", "fileName": "g", "executionType": "post-install"}],
        "msiInstallProperties": {"A": "1", "B": "2", "A": "3"},
        "msiRemoveProperties": {"R": "1", "R": "2"},
        "msiRemoveUpgradeProperties": {"U": "1", "U": "2"})j");
    ASSERT_EQ(manifest->GetPayloads().size(), 2);
    EXPECT_EQ(manifest->GetPayloads()[0].GetSize(), 0);
    EXPECT_EQ(manifest->GetProvides().size(), 2);
    EXPECT_EQ(manifest->GetDependencies().size(), 2);
    ASSERT_EQ(manifest->GetCustomActions().size(), 1);
    EXPECT_EQ(manifest->GetCustomActions()[0].GetFileName(), "f");
    EXPECT_EQ(manifest->GetMsiInstallProperties(), (QMap<QString, QString>{{"A", "1"}, {"B", "2"}}));
    EXPECT_EQ(manifest->GetMsiRemoveProperties(), (QMap<QString, QString>{{"R", "1"}}));
    EXPECT_EQ(manifest->GetMsiRemoveUpgradeProperties(), (QMap<QString, QString>{{"U", "2"}}));
    const QStringList expected = {
        "<UnifiedPackageManifest::PushBackPayload>. Package [bramo.pkg] already has Payload file [a.tgz]",
        "<UnifiedPackageManifest::PushBackProvide>. Package [bramo.pkg] already has Provide [p]",
        "<UnifiedPackageManifest::PushBackDependency>. Package [bramo.pkg] already has Dependency [d]",
        "<UnifiedPackageManifest::PushBackCustomAction>. Package bramo.pkg already has CustomAction x",
        "<UnifiedPackageManifest::PushBackMsiInstallProperty>. msiInstallProperties already has value [1] "
        "for key [A]",
        "<UnifiedPackageManifest::PushBackMsiRemoveProperty>. msiRemoveProperties already has value [1] for "
        "key [R]",
    };
    QStringList warnings;
    for (const QString& message : log.Messages()) {
        if (message.startsWith('<')) {
            warnings.append(message);
        }
    }
    EXPECT_EQ(warnings, expected);
}

// Lists long enough that the duplicate tests stop comparing entry by entry and look keys up: a repeat is
// found whether its first entry was listed before or after the change.
TEST(UnifiedPackageManifestReader, RepeatsInLongListsAreFoundOnEitherSideOfTheLookUp)
{
    constexpr int count = 40;
    const QList<int> repeated = {2, 14, 15, 16, 30, 39};
    QStringList payloads;
    QStringList tags;
    QStringList dependencies;
    for (int i = 0; i < count; ++i) {
        payloads << QStringLiteral(R"({"fileName": "p%1.tgz", "size": %2})").arg(i).arg(i);
        tags << QStringLiteral(R"("t%1")").arg(i);
        dependencies << QStringLiteral(R"j({"id": "d%1", "version": "[1.0,2.0)"})j").arg(i);
    }
    for (const int i : repeated) {
        payloads << QStringLiteral(R"({"fileName": "p%1.tgz", "size": 99})").arg(i);
        tags << QStringLiteral(R"("t%1")").arg(i);
        dependencies << QStringLiteral(R"j({"id": "d%1", "version": "[1.0,2.0)"})j").arg(i);
    }
    // A different range under a repeated id is no repeat.
    dependencies << QStringLiteral(R"j({"id": "d30", "version": "[2.0,3.0)"})j");
    LogCapture log;
    const auto manifest = ReadValid(QStringLiteral(R"("payloads": [%1], "PushBackProductTag": [%2],
        "dependencies": [%3])")
                                        .arg(payloads.join(','), tags.join(','), dependencies.join(',')));
    ASSERT_EQ(manifest->GetPayloads().size(), count);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(manifest->GetPayloads()[i].GetSize(), i);
    }
    EXPECT_EQ(manifest->GetProductTags().size(), count);
    EXPECT_EQ(manifest->GetDependencies().size(), count + 1);
    EXPECT_EQ(log.Messages().filter("already has Payload file").size(), repeated.size());
    EXPECT_EQ(log.Messages().filter("already has productTag").size(), repeated.size());
    EXPECT_EQ(log.Messages().filter("already has Dependency").size(), repeated.size());
}

TEST(UnifiedPackageManifestReader, SizesAndStatisticsAreReadFromTheirObjects)
{
    const auto sized = ReadValid(R"("installSize": {"additionalDirs": {"[Temp]": 5, "[Cache]": -1}},
                                    "statistics": {"id": "stats-1", "channel": "beta"})");
    EXPECT_EQ(sized->GetInstallationDirectorySize(), 0);
    ASSERT_EQ(sized->GetAdditionalDirectorySizes().size(), 2);
    EXPECT_EQ(sized->GetAdditionalDirectorySizes()[1].GetLocation(), "[Cache]");
    EXPECT_EQ(sized->GetAdditionalDirectorySizes()[1].GetSize(), -1);
    EXPECT_EQ(sized->GetStatisticsId(), "stats-1");
    EXPECT_EQ(ReadValid(R"("installSize": {"installDir": 3000000000})")->GetInstallationDirectorySize(),
              3000000000LL);
    EXPECT_FALSE(ReadValid(R"("ignoreCompleteSessionErrors": false)")->GetIgnoreCompleteSessionErrors());
    EXPECT_EQ(ReadValid(R"("payloads": {"fileName": "only.tgz"})")->GetPayloads().size(), 1);
}

TEST(UnifiedPackageManifestReader, MalformedValuesEndTheRead)
{
    const struct
    {
        const char* body;
        const char* error;
    } cases[] = {
        {R"("provides": {"id": "p"})",
         "'class BramoInstaller::DataModel::Manifest' field 'version' not found"},
        {R"("provides": {"id": "p", "version": "1", "type": "library"})",
         "'library' is unknown manifest type name. Conversion to manifest type is failed."},
        {R"("msiInstallProperties": ["A"])", "JSON value 'msiInstallProperties' is not object"},
        {R"("msiRemoveProperties": {"A": 1})", "JSON value '' is not string"},
        {R"("installSize": 5)", "JSON value 'installSize' is not object"},
        {R"("installSize": {"installDir": "5"})", "JSON value 'installDir' is not int64"},
        {R"("statistics": "s")", "JSON value 'statistics' is not object"},
        {R"("visible": "yes")", "JSON value 'visible' is not bool"},
        {R"("payloads": {"size": 1})",
         "'class BramoInstaller::DataModel::Payload' field 'fileName' not found"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Read(c.body);
        EXPECT_TRUE(outcome.Failed()) << c.body;
        EXPECT_EQ(outcome.error, QString::fromUtf8(c.error)) << c.body;
    }
}

TEST(UnifiedPackageManifestReader, EveryBlockOfTheStudioCorePackageLoads)
{
    const auto manifest = LoadManifest<UnifiedPackageManifest>(
        TestSupport::StudioFixture::SourcePath("packages/studio-core.json"));
    EXPECT_EQ(manifest->GetObjectId(), "bramo.studio.core,v=24.1.0.118,l=en-us");
    EXPECT_EQ(manifest->GetType(), ManifestType::Tgz);
    EXPECT_EQ(manifest->GetInstallationSubDirectory(), "core");
    EXPECT_TRUE(manifest->IsVisible());
    EXPECT_FALSE(manifest->GetIgnoreCompleteSessionErrors());
    EXPECT_TRUE(manifest->GetDefaultUlvenorConsentOnBramoNetwork());
    EXPECT_EQ(manifest->GetMsiInfo().GetProductCode(), "{0F8FAD5B-D9CB-469F-A165-70867728950E}");
    EXPECT_EQ(manifest->GetInstallParameters().GetFileName(), "install.sh");
    EXPECT_EQ(manifest->GetRemoveParameters().GetParameters(), QList<QString>{"--purge"});
    EXPECT_TRUE(manifest->GetExitCodes().IsItSuccessExitCode(3010));
    EXPECT_EQ(manifest->GetInstallationCondition().GetExpression(), "[os.x64] == true");
    EXPECT_EQ(manifest->GetInstallationDirectory().GetId(), "studio.root");
    EXPECT_EQ(manifest->GetDisplay().GetAllLocalizedResources().size(), 2);
    EXPECT_EQ(manifest->GetARP().GetPublisher(), "Bramo");
    EXPECT_EQ(manifest->GetCoexistence().GetUpgrades().size(), 1);
    EXPECT_EQ(manifest->GetDetectionCondition().GetExpression(), "[studio.core.installed] == true");
    EXPECT_TRUE(manifest->GetPreRequisites().GetRequireTempFolder());
    EXPECT_EQ(manifest->GetIDEIntegration().GetEclipse().GetPackages().size(), 1);
    EXPECT_EQ(manifest->GetMutuallyExclusiveGroup(), "studio-editions");
    EXPECT_EQ(manifest->GetProductTags(), (QList<QString>{"studio", "studio-24", "core"}));
    EXPECT_EQ(manifest->GetPayloads().size(), 3);
    EXPECT_EQ(manifest->GetProvides().size(), 1);
    EXPECT_EQ(manifest->GetDependencies().size(), 2);
    EXPECT_EQ(manifest->GetCustomActions().size(), 2);
    EXPECT_EQ(manifest->GetSearchers().size(), 1);
    ASSERT_EQ(manifest->GetShortcuts().size(), 1);
    EXPECT_EQ(manifest->GetShortcuts()[0].GetId(), "studio");
    EXPECT_EQ(manifest->GetMsiInstallProperties().size(), 2);
    EXPECT_EQ(manifest->GetMsiRemoveUpgradeProperties().value("KEEPSETTINGS"), "1");
    EXPECT_EQ(manifest->GetInstallationDirectorySize(), 2147483648LL);
    EXPECT_EQ(manifest->GetAdditionalDirectorySizes().size(), 2);
    EXPECT_EQ(manifest->GetStatisticsId(), "studio-core");
}

TEST(UnifiedPackageManifestRecord, CopiesAreIndependent)
{
    const auto manifest = ReadValid(R"("payloads": {"fileName": "a"}, "PushBackProductTag": "t")");
    UnifiedPackageManifest copy = *manifest;
    const UnifiedPackageManifest moved = std::move(copy);
    EXPECT_EQ(moved.GetPayloads().size(), 1);
    EXPECT_EQ(moved.GetProductTags(), QList<QString>{"t"});
    EXPECT_EQ(manifest->GetPayloads().size(), 1);
}
