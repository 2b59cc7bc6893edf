#include "core/constants/NameConstants.h"
#include "core/exception/Exceptions.h"
#include "core/manifest/reader/PreRequisitesReader.h"
#include "tests/support/JsonReadOutcome.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;
using Core::InstallMode;
using TestSupport::ReadJsonText;
using TestSupport::ReadValidJsonText;

namespace {

PreRequisites Read(const QString& json)
{
    return ReadValidJsonText(json, &DeserializePreRequisites);
}

const char* const fullBlock = R"j({
    "requireAdminRights": true,
    "requireTempFolder": true,
    "blockingProcesses": [{"name": "studio", "path": "/opt/studio/bin/studio", "executeAtMode": ["remove"]},
                          {"name": "helper"}],
    "custom": {"fileName": "check-gpu", "function": "Check", "expression": "[os.x64]",
               "parameters": ["--quiet", "--quiet"], "certificateFileNames": ["a.pem", "a.pem"],
               "executeAtMode": ["install", "modify"], "executeAtSequence": ["before-install"],
               "ids": [{"id": "gpu", "type": "critical"}, {"id": "driver"}]},
    "disableChildPreRequisites": ["gpu", "driver"],
    "messages": [{"id": "gpu", "localized": {"language": "en-us", "title": "GPU"}}, {"id": "driver", "localized": []}],
    "supportedIDE": [{"type": "vs2022", "version": "[17.0,18.0)"}],
    "supportedOS": {"type": "critical", "supported": [{"type": "debian", "version": "[12,)"}]},
    "nativeDependencies": [{"type": "required", "debName": "libgtk-3-0", "debVersion": "[3.24,)",
                            "rpmName": "gtk3", "supportedOS": [{"type": "debian"}, {"type": "fedora"}]}],
    "unsupportedFileSystems": ["NTFS", "fat"],
    "supportedHostArchitecture": ["x64"],
    "visualStudioRunning": ["2019", "2022"]
})j";

} // namespace

TEST(PreRequisites, AnEmptyObjectGivesTheDefaults)
{
    const PreRequisites p = Read("{}");
    EXPECT_FALSE(p.GetRequireAdminRights());
    EXPECT_FALSE(p.GetRequireTempFolder());
    EXPECT_EQ(p.GetSupportedOperatingSystem().GetType(), PreRequisiteType::Warning);
    EXPECT_TRUE(p.GetSupportedOperatingSystem().GetSupportedOperatingSystems().isEmpty());
    EXPECT_TRUE(p.GetSupportedOperatingSystem().GetUnSupportedOperatingSystems().isEmpty());
    EXPECT_TRUE(p.GetBlockingProcesses().isEmpty());
    EXPECT_TRUE(p.GetCustomPreRequisites().isEmpty());
    EXPECT_TRUE(p.GetMessages().isEmpty());
    EXPECT_TRUE(p.GetNativeDependencies().isEmpty());
    EXPECT_TRUE(p.GetSupportedHostArchitectures().isEmpty());
}

TEST(PreRequisites, AFullBlockIsReadFromAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("prerequisites.json");
    TestSupport::WriteFile(path, fullBlock);
    Core::Json::JsonDocument document;
    ASSERT_EQ(document.ParseJsonFile(path), Core::ReturnCode::Success);
    const PreRequisites p = DeserializePreRequisites(document.GetJsonObject());

    EXPECT_TRUE(p.GetRequireAdminRights());
    EXPECT_TRUE(p.GetRequireTempFolder());
    ASSERT_EQ(p.GetBlockingProcesses().size(), 2);
    EXPECT_EQ(p.GetBlockingProcesses()[0].GetPath(), "/opt/studio/bin/studio");
    EXPECT_EQ(p.GetBlockingProcesses()[0].GetExecuteAtModes(), QList<InstallMode>{InstallMode::Remove});
    EXPECT_EQ(p.GetBlockingProcesses()[1].GetExecuteAtModes(),
              (QList<InstallMode>{InstallMode::Install, InstallMode::Modify, InstallMode::Repair,
                                  InstallMode::Remove}));

    ASSERT_EQ(p.GetCustomPreRequisites().size(), 1);
    const CustomPreRequisite custom = p.GetCustomPreRequisites()[0];
    EXPECT_EQ(custom.GetFileName(), "check-gpu");
    EXPECT_EQ(custom.GetFunction(), "Check");
    EXPECT_EQ(custom.GetExpression(), "[os.x64]");
    EXPECT_EQ(custom.GetParameters(), (QStringList{"--quiet", "--quiet"}));
    EXPECT_EQ(custom.GetCertificateFileNames(), (QStringList{"a.pem", "a.pem"}));
    EXPECT_EQ(custom.GetExecuteAtModes(), (QList<InstallMode>{InstallMode::Install, InstallMode::Modify}));
    EXPECT_EQ(custom.GetExecuteAtSequences(),
              QList<PreRequisiteSequence>{PreRequisiteSequence::BeforeInstall});
    ASSERT_EQ(custom.GetPreRequisiteIds().size(), 2);
    EXPECT_EQ(custom.GetPreRequisiteIds()[0].GetType(), PreRequisiteType::Critical);
    EXPECT_EQ(custom.GetPreRequisiteIds()[1].GetId(), "driver");
    EXPECT_EQ(custom.GetPreRequisiteIds()[1].GetType(), PreRequisiteType::Warning);

    EXPECT_EQ(p.GetDisableChildPreRequisites(), (QStringList{"gpu", "driver"}));
    EXPECT_EQ(p.GetMessagesMap().keys(), (QStringList{"driver", "gpu"}));
    ASSERT_EQ(p.GetSupportedIDEs().size(), 1);
    EXPECT_EQ(p.GetSupportedIDEs()[0].GetIDE(), IDE::VS2022);
    EXPECT_EQ(p.GetSupportedOperatingSystem().GetType(), PreRequisiteType::Critical);
    ASSERT_EQ(p.GetSupportedOperatingSystem().GetSupportedOperatingSystems().size(), 1);

    ASSERT_EQ(p.GetNativeDependencies().size(), 1);
    const NativeDependency native = p.GetNativeDependencies()[0];
    EXPECT_EQ(native.GetType(), DependencyType::Required);
    EXPECT_EQ(native.DebSearcher::GetName(), "libgtk-3-0");
    EXPECT_EQ(native.DebSearcher::GetVersion(), Core::VersionRange("[3.24,)"));
    EXPECT_EQ(native.RpmSearcher::GetName(), "gtk3");
    EXPECT_TRUE(native.RpmSearcher::GetVersion().IsMatchAnyVersion());
    EXPECT_EQ(native.GetSupportedOperatingSystems().size(), 2);

    EXPECT_EQ(p.GetUnsupportedFileSystems(),
              (QList<FileSystemType>{FileSystemType::Ntfs, FileSystemType::Fat}));
    EXPECT_EQ(p.GetSupportedHostArchitectures(), QList<HostArchitecture>{HostArchitecture::X64});
    EXPECT_EQ(p.GetVisualStudioRunning(), (QList<IDE>{IDE::VS2019, IDE::VS2022}));
}

TEST(PreRequisites, OfSeveralSupportedOSObjectsTheLastStands)
{
    const PreRequisites p = Read(
        R"j({"supportedOS":[{"type":"critical","supported":{"type":"ubuntu"}},{"supported":{"type":"fedora"}}]})j");
    EXPECT_EQ(p.GetSupportedOperatingSystem().GetType(), PreRequisiteType::Warning);
    ASSERT_EQ(p.GetSupportedOperatingSystem().GetSupportedOperatingSystems().size(), 1);
    EXPECT_EQ(p.GetSupportedOperatingSystem().GetSupportedOperatingSystems()[0].GetOperatingSystem(),
              OperatingSystem::Fedora);
}

TEST(PreRequisites, BadListsFailWithTheirMessages)
{
    const struct
    {
        const char* json;
        int type;
        const char* message;
    } cases[] = {
        {R"j({"supportedHostArchitecture":"x64"})j", 4,
         "JSON value 'supportedHostArchitecture' is not array"},
        {R"j({"supportedHostArchitecture":["X64"]})j", 17, "Unknown Host Architecture!"},
        {R"j({"supportedHostArchitecture":[64]})j", 4, "JSON value '' is not string"},
        {R"j({"visualStudioRunning":["2012"]})j", 17, "Unknown VisualStudio!"},
        {R"j({"visualStudioRunning":["vs2019"]})j", 17, "Unknown VisualStudio!"},
        {R"j({"unsupportedFileSystems":["ext4"]})j", 0,
         "'ext4' is unknown file system type. Conversion to file system type is failed."},
        {R"j({"unsupportedFileSystems":"ntfs"})j", 4, "JSON value 'unsupportedFileSystems' is not array"},
        {R"j({"blockingProcesses":{"executeAtMode":"install"}})j", 4,
         "JSON value 'executeAtMode' is not array"},
        {R"j({"blockingProcesses":{"executeAtMode":["Install"]}})j", 17, "Unknown Install Mode!"},
        {R"j({"custom":{"executeAtMode":["download"]}})j", 17, "Unknown Install Mode!"},
        {R"j({"custom":{"executeAtSequence":["before_install"]}})j", 17, "Unknown PreRequisite Sequence!"},
        {R"j({"custom":{"ids":{"id":"a"}}})j", 4, "JSON value 'ids' is not array"},
        {R"j({"custom":{"ids":[{"type":"critical"}]}})j", 17,
         "'class BramoInstaller::DataModel::PreRequisiteId' field 'id' not found"},
        {R"j({"supportedIDE":[{"type":"vs2012"}]})j", 4, "Incorrect IDE: vs2012"},
        {R"j({"requireTempFolder":"true"})j", 4, "JSON value 'requireTempFolder' is not bool"},
        {R"j({"messages":[{"id":"a","localized":[]},"b"]})j", 4, "JSON value '' is not object"},
        {R"j({"messages":{"id":"a"}})j", 17,
         "'class BramoInstaller::DataModel::PreRequisiteMessage' field 'localized' not found"},
        {R"j({"messages":{"localized":{"language":"de-de"}}})j", 17,
         "'class BramoInstaller::DataModel::LocalizedResource' field 'title' not found"},
    };
    for (const auto& c : cases) {
        const auto outcome = ReadJsonText(QString::fromLatin1(c.json), &DeserializePreRequisites);
        EXPECT_EQ(outcome.errorType, c.type) << c.json;
        EXPECT_EQ(outcome.error, QString::fromLatin1(c.message)) << c.json;
    }
}

TEST(PreRequisites, DuplicatesAreDroppedWithTheirWarnings)
{
    TestSupport::LogCapture log;
    const PreRequisites p = Read(R"j({
        "blockingProcesses": {"name": "studio", "executeAtMode": ["install", "install"]},
        "custom": {"executeAtMode": ["repair", "repair"], "executeAtSequence": ["after-loading", "after-loading"],
                   "ids": [{"id": "gpu", "type": "critical"}, {"id": "gpu", "type": "warning"}, {"id": "GPU"}]},
        "disableChildPreRequisites": ["gpu", "gpu", "GPU"],
        "messages": [{"id": "gpu", "localized": []}, {"id": "gpu", "localized": []}, {"id": "GPU", "localized": []}],
        "supportedIDE": [{"type": "vs2019", "version": "[16.0,17.0)"}, {"type": "vs2019", "version": "[16.5,17.0)"},
                         {"type": "VisualStudio2019", "version": "[16.0,17.0)"}],
        "supportedHostArchitecture": ["x86", "x64", "x86"],
        "visualStudioRunning": ["2019", "2019"]
})j");
    const QStringList expected = {
        "<BlockingProcess::PushBackExecuteAtMode>. BlockingProcess with name [studio] already has "
        "InstallMode [1]",
        "<CustomPreRequisite::PushBackExecuteAtMode>. CustomPreRequisite already has InstallMode [3]",
        "<CustomPreRequisite::PushBackExecuteAtSequence>. CustomPreRequisite already has "
        "PreRequisiteSequence [0]",
        "<CustomPreRequisite::PushBackPreRequisiteId>. CustomPreRequisite already has PreRequisiteId [gpu]",
        "<PreRequisites::PushBackDisableChildPreRequisite>. PreRequisites already has "
        "DisableChildPreRequisite [gpu]",
        "<PreRequisites::PushBackMessage>. PreRequisites already has PreRequisiteMessage [gpu]",
        "<PreRequisites::PushBackSupportedIDE>. PreRequisites already has SupportedIDE [6," +
            Core::VersionRange("[16.0,17.0)").ToString() + "]",
        "<PreRequisites::PushBackSupportedHostArchitecture>. PreRequisites already has "
        "supportedHostArchitecture [0]",
        "<PreRequisites::PushBackVisualStudioRunning>. PreRequisites already has IDE [6]",
    };
    const QStringList warnings = log.Messages().filter("already has");
    EXPECT_EQ(warnings, expected);

    EXPECT_EQ(p.GetBlockingProcesses()[0].GetExecuteAtModes(), QList<InstallMode>{InstallMode::Install});
    const CustomPreRequisite custom = p.GetCustomPreRequisites()[0];
    EXPECT_EQ(custom.GetExecuteAtModes().size(), 1);
    EXPECT_EQ(custom.GetExecuteAtSequences().size(), 1);
    ASSERT_EQ(custom.GetPreRequisiteIds().size(), 2);
    EXPECT_EQ(custom.GetPreRequisiteIds()[0].GetType(), PreRequisiteType::Critical);
    EXPECT_EQ(custom.GetPreRequisiteIds()[1].GetId(), "GPU");
    EXPECT_EQ(p.GetDisableChildPreRequisites(), (QStringList{"gpu", "GPU"}));
    EXPECT_EQ(p.GetMessagesMap().keys(), (QStringList{"GPU", "gpu"}));
    EXPECT_EQ(p.GetSupportedIDEs().size(), 2);
    EXPECT_EQ(p.GetSupportedHostArchitectures(),
              (QList<HostArchitecture>{HostArchitecture::X86, HostArchitecture::X64}));
    EXPECT_EQ(p.GetVisualStudioRunning().size(), 1);
}

TEST(PreRequisites, PreRequisiteIdTypesIgnoreCaseAndUnknownOnesKeepWarning)
{
    const PreRequisites p = Read(
        R"j({"custom":{"ids":[{"id":"a","type":"WARNING-RETRY"},{"id":"b","type":"fatal"},{"id":"c","type":"Critical-Retry"}]}})j");
    const QList<PreRequisiteId> ids = p.GetCustomPreRequisites()[0].GetPreRequisiteIds();
    ASSERT_EQ(ids.size(), 3);
    EXPECT_EQ(ids[0].GetType(), PreRequisiteType::WarningRetry);
    EXPECT_EQ(ids[1].GetType(), PreRequisiteType::Warning);
    EXPECT_EQ(ids[2].GetType(), PreRequisiteType::CriticalRetry);
    EXPECT_EQ(PreRequisiteId("a", PreRequisiteType::Critical),
              PreRequisiteId("a", PreRequisiteType::Warning));
    EXPECT_NE(PreRequisiteId("a", PreRequisiteType::Critical),
              PreRequisiteId("A", PreRequisiteType::Critical));
}

TEST(PreRequisiteMessage, TextsAreKeptPerLanguageAndLookedUp)
{
    const PreRequisites p = Read(R"j({"messages": [
        {"localized": [{"language": "en_US", "title": "Close the editor"},
                       {"language": "de-DE", "title": "Editor schliessen"},
                       {"language": "en-us", "title": "second English text"}]},
        {"id": "gpu", "localized": {"language": "ja-jp", "title": "GPU"}}]})j");
    ASSERT_EQ(p.GetMessages().size(), 2);
    const PreRequisiteMessage anonymous = p.GetMessages()[0];
    EXPECT_TRUE(anonymous.GetId().isEmpty());
    EXPECT_EQ(anonymous.GetLocalizedResource("en-us").GetTitle(), "Close the editor");
    EXPECT_EQ(anonymous.GetLocalizedResource("de-de").GetTitle(), "Editor schliessen");
    EXPECT_TRUE(anonymous.GetLocalizedResource("de-DE").GetTitle().isEmpty());
    if (Core::Constants::CurrentUiLocaleName != "de-de") {
        EXPECT_EQ(anonymous.GetCurrentLocalizedResource().GetTitle(), "Close the editor");
    }
    const PreRequisiteMessage japanese = p.GetMessages()[1];
    if (Core::Constants::CurrentUiLocaleName != "ja-jp") {
        EXPECT_EQ(japanese.GetCurrentLocalizedResource(), LocalizedResource());
    }
    EXPECT_EQ(p.GetMessagesMap().value("gpu").GetLocalizedResource("ja-jp").GetTitle(), "GPU");
}
