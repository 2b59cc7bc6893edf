#include "core/manifest/reader/StateManifestReader.h"
#include "core/exception/Exceptions.h"
#include "core/manifest/reader/DownloadConfigurationManifestReader.h"
#include "tests/support/JsonReadOutcome.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;
using TestSupport::LogCapture;

namespace {

using StateOutcome = TestSupport::JsonReadOutcome<std::unique_ptr<StateManifest>>;
using DownloadOutcome = TestSupport::JsonReadOutcome<std::unique_ptr<DownloadConfigurationManifest>>;

StateOutcome ReadState(const QString& body)
{
    return TestSupport::ReadJsonText(
        QStringLiteral(R"({"id": "bramo.studio", "version": "1.0", "type": "statemanifest"%1})")
            .arg(body.isEmpty() ? QString() : ", " + body),
        &DeserializeStateManifest);
}

DownloadOutcome ReadDownload(const QString& body)
{
    return TestSupport::ReadJsonText(
        QStringLiteral(R"({"id": "bramo.dl", "version": "1.0", "type": "downloadconfig", %1})").arg(body),
        &DeserializeDownloadConfigurationManifest);
}

QString StateObject(const QString& language, const QString& state)
{
    return QStringLiteral(
               R"({"id": "pkg", "version": "1.0", "type": "msi", "language": "%1", "installState": "%2"})")
        .arg(language, state);
}

} // namespace

TEST(StateManifestReader, HeaderAloneLoadsEmpty)
{
    LogCapture log;
    StateOutcome outcome = ReadState(QString());
    ASSERT_FALSE(outcome.Failed()) << outcome.error.toStdString();
    const StateManifest& state = **outcome.record;
    EXPECT_TRUE(state.GetInstallDate().isNull());
    EXPECT_TRUE(state.GetModifyDateString().isEmpty());
    EXPECT_TRUE(state.GetSettings().isEmpty());
    EXPECT_TRUE(state.GetPackages().isEmpty());
    EXPECT_EQ(log.Messages(), (QStringList{"Deserializing State Manifest from JSON",
                                           "Deserializing State Manifest from JSON - done."}));
}

TEST(StateManifestReader, SettingsKeepTheLastValueAndPackagesTheFirst)
{
    LogCapture log;
    StateOutcome outcome = ReadState(
        R"("installDate": "2024-06-01T09:15:00Z", "settings": {"eclipseIntegration": "true", "eclipseIntegration": "false",
           "dir": "/opt/x", "dir": "/opt/x"}, "packages": [)" +
        StateObject("en-us", "Installed") + "," + StateObject("de-de", "NotInstalled") + "," +
        StateObject("en-us", "notinstalled") +
        R"(, {"id": "bare", "version": "2", "type": "zip", "installState": "INSTALLED"}])");
    ASSERT_FALSE(outcome.Failed()) << outcome.error.toStdString();
    const StateManifest& state = **outcome.record;
    EXPECT_EQ(state.GetInstallDateString(), "2024-06-01T09:15:00Z");
    EXPECT_EQ(state.GetSettings().value("eclipseIntegration"), "false");
    ASSERT_EQ(state.GetPackages().size(), 3);
    EXPECT_EQ(state.GetPackages()[0].GetInstallState(), InstallState::Installed);
    EXPECT_EQ(state.GetPackages()[1].GetInstallState(), InstallState::NotInstalled);
    EXPECT_EQ(state.GetPackages()[2].GetInstallState(), InstallState::Installed);
    EXPECT_TRUE(state.GetPackages()[2].GetInstallDir().isEmpty());
    EXPECT_EQ(state.GetPackages()[2].GetInstallSize(), 0);
    EXPECT_TRUE(log.Contains("<StateManifest::PushBackSetting> StateManifest bramo.studio. Setting "
                             "[eclipseIntegration] already has value [true] which changed to [false]"));
    EXPECT_TRUE(
        log.Contains("<StateManifest::PushBackSetting> StateManifest bramo.studio. Setting [dir] already "
                     "has value [/opt/x] which changed to [/opt/x]"));
    EXPECT_TRUE(
        log.Contains("<StateManifest::PushBackPackage>. StateManifest bramo.studio already has Package pkg"));

    StateOutcome objectInstead = ReadState("\"packages\": " + StateObject("en-us", "installed"));
    ASSERT_FALSE(objectInstead.Failed());
    EXPECT_TRUE((*objectInstead.record)->GetPackages().isEmpty());
    EXPECT_EQ(DataModel::PackageState().GetInstallState(), InstallState::NotInstalled);
}

TEST(StateManifestReader, RejectsMalformedEntries)
{
    const struct
    {
        QString body;
        const char* error;
    } cases[] = {
        {"\"packages\": [" + StateObject("en-us", "removed") + "]",
         "class BramoInstaller::DataModel::PackageState field 'installState' is not found."},
        {R"("packages": [{"id": "p", "version": "1", "installState": "installed"}])",
         "class BramoInstaller::DataModel::Manifest field 'type' is not found."},
        {R"("packages": [{"version": "1", "type": "msi", "installState": "installed"}])",
         "'class BramoInstaller::DataModel::Manifest' field 'id' not found"},
        {R"("packages": [{"id": "p", "version": "1", "type": "MSI", "installState": "installed"}])",
         "'MSI' is unknown manifest type name. Conversion to manifest type is failed."},
        {R"("settings": {"eclipseIntegration": true})", "JSON value '' is not string"},
        {R"("modifyDate": "2023-13-01")", "Incorrect modify date: 2023-13-01"},
        {R"("installDate": "yesterday")", "Incorrect install date: yesterday"},
    };
    for (const auto& c : cases) {
        const StateOutcome outcome = ReadState(c.body);
        EXPECT_TRUE(outcome.Failed()) << c.body.toStdString();
        EXPECT_EQ(outcome.error, QString::fromUtf8(c.error)) << c.body.toStdString();
    }
}

TEST(DownloadConfigurationManifestReader, ReadsTheProductAndThePackages)
{
    LogCapture log;
    const QString startup = QStringLiteral(R"("startupProduct": {"id": "bramo.studio"})");
    DownloadOutcome one =
        ReadDownload(startup + R"(, "packages": {"id": "p", "version": "1", "type": "msi"})");
    ASSERT_FALSE(one.Failed()) << one.error.toStdString();
    EXPECT_EQ((*one.record)->GetPackages().size(), 1);
    EXPECT_TRUE((*one.record)->GetDisplay().GetAllLocalizedResources().isEmpty());
    EXPECT_EQ((*one.record)->GetStartupProduct().GetId(), "bramo.studio");
    EXPECT_EQ(log.Messages().last(), "Deserializing Download Configiration Manifest from JSON - done.");
    EXPECT_TRUE(log.Messages().contains("Deserializing Download Configiration Manifest from JSON"));

    DownloadOutcome repeated = ReadDownload(
        startup + R"(, "packages": [{"id": "p", "version": "1", "type": "msi", "language": "en-us"},
        {"id": "p", "version": "1", "type": "msi", "language": "de-de"}, {"id": "p", "version": "1.0", "type": "exe", "language": "en-us"}])");
    ASSERT_FALSE(repeated.Failed()) << repeated.error.toStdString();
    EXPECT_EQ((*repeated.record)->GetPackages().size(), 2);
    EXPECT_TRUE(
        log.Contains("<DownloadConfigurationManifest::PushBackPackage>. DownloadConfigurationManifest "
                     "bramo.dl already has Package p"));

    const QString schema =
        "'class BramoInstaller::DataModel::DownloadConfigurationManifest' field '%1' not found";
    EXPECT_EQ(ReadDownload(startup).error, schema.arg("packages"));
    EXPECT_EQ(ReadDownload(R"("packages": [])").error, schema.arg("startupProduct"));
    EXPECT_EQ(ReadDownload(startup + R"(, "packages": {"id": "p", "version": "1"})").error,
              "class BramoInstaller::DataModel::Manifest field 'type' is not found.");
}
