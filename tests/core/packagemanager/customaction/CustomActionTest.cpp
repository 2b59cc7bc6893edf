#include "core/manifest/CustomAction.h"
#include "core/exception/CoreException.h"
#include "core/json/JsonDocument.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/packagemanager/customaction/CustomActionCreator.h"
#include "core/packagemanager/customaction/DynamicCustomAction.h"
#include "core/packagemanager/customaction/ExecutableCustomAction.h"
#include "core/packagemanager/manifest/SessionManifest.h"
#include "core/packagemanager/manifest/SessionManifestReader.h"
#include "core/packagemanager/manifest/SessionManifestWriter.h"
#include "core/utils/FileChecksum.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManifestReading.h"
#include "tests/support/TestCheckSum.h"
#include "tests/support/TestPayload.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace BramoInstaller;
using namespace BramoInstaller::PackageManagerCommon;
using Core::ReturnCode;
using TestSupport::ReadJsonText;

namespace {

DataModel::CustomAction Record(const QString& json)
{
    return ReadJsonText(json, &DataModel::DeserializeCustomAction);
}

QString ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

/// A package folder with a shell program and a shared library built by gcc, and an environment whose
/// "Payload" is that folder and whose "InstallDir" is a folder of its own.
class CustomActions : public testing::Test
{
protected:
    void SetUp() override
    {
        payload = dir.filePath("payload");
        installDir = dir.filePath("install");
        ASSERT_TRUE(QDir().mkpath(payload));
        ASSERT_TRUE(QDir().mkpath(installDir));
        manager->SetValue("Payload", payload);
        manager->SetValue("InstallDir", installDir);

        const QString script = QDir(payload).filePath("action.sh");
        TestSupport::WriteFile(
            script, "#!/bin/sh\nprintf '%s ' \"$@\" > args.txt\npwd > where.txt\nexit ${EXIT:-0}\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        const QString source = dir.filePath("action.c");
        const QByteArray outPath = dir.filePath("called.txt").toUtf8();
        TestSupport::WriteFile(source,
                               "#include <stdio.h>\n"
                               "int ca_write(const char* p) { FILE* f = fopen(\"" +
                                   outPath +
                                   "\", \"w\"); if (!f) return 9; fputs(p, f); fclose(f); return 0; }\n"
                                   "int ca_five(const char* p) { (void)p; return 5; }\n");
        const TestSupport::ProcessResult gcc = TestSupport::RunProcess(
            "gcc", {"-shared", "-fPIC", "-o", QDir(payload).filePath("libaction.so"), source});
        ASSERT_EQ(gcc.exitCode, 0) << gcc.standardError.toStdString();

        for (const QString name : {"action.sh", "libaction.so"}) {
            const QString hash =
                Core::Utils::CalculateFileHash(QDir(payload).filePath(name), QCryptographicHash::Sha256);
            payloads.append(TestSupport::MakePayload(
                name, {TestSupport::MakeCheckSum(Core::ChecksumAlgorithm::sha256, hash)}));
        }
    }

    QTemporaryDir dir;
    QString payload;
    QString installDir;
    std::shared_ptr<MetaVariables::MetaVariablesManager> manager =
        std::make_shared<MetaVariables::MetaVariablesManager>();
    QList<DataModel::Payload> payloads;
};

TEST_F(CustomActions, AnExecutableRecordRunsWithResolvedNamesInTheInstallFolder)
{
    manager->SetValue("Mode", "quiet");
    const auto action = CustomActionCreator::Create(
        Record(R"({"id":"setup","fileName":"[Payload]/action.sh","parameters":["--mode","[Mode]"],
                   "executionType":"post-install"})"),
        payloads, *manager);
    ASSERT_NE(dynamic_cast<ExecutableCustomAction*>(action.get()), nullptr);
    EXPECT_EQ(action->GetPayloadFolder(), payload);

    TestSupport::LogCapture log;
    EXPECT_EQ(action->Execute(), ReturnCode::Success);
    EXPECT_EQ(ReadAll(QDir(installDir).filePath("args.txt")), "--mode quiet");
    EXPECT_EQ(ReadAll(QDir(installDir).filePath("where.txt")), installDir);
    EXPECT_TRUE(log.Contains("<ExecutableCustomAction> The Custom Action 'setup' is started"));
    EXPECT_TRUE(log.Contains("<ExecutableCustomAction> The Custom Action 'setup' completed correctly"));
}

TEST_F(CustomActions, UnresolvableNamesThrowUnlessFailuresAreIgnored)
{
    const QString unresolvedFile =
        R"({"id":"a","fileName":"[Nowhere]/x.sh","executionType":"post-install","ignoreFailure":%1})";
    const QString unresolvedParameters =
        R"({"id":"a","fileName":"[Payload]/action.sh","parameters":["[Nowhere]"],"executionType":"post-install",
            "ignoreFailure":%1})";
    EXPECT_EQ(TestSupport::MessageOf<Core::CoreException>([&] {
                  CustomActionCreator::Create(Record(unresolvedFile.arg("false")), payloads, *manager);
              }),
              "<CustomActionCreator> An error was received when trying to resolve fileName:'[Nowhere]/x.sh'");
    EXPECT_EQ(TestSupport::MessageOf<Core::CoreException>([&] {
                  CustomActionCreator::Create(Record(unresolvedParameters.arg("false")), payloads, *manager);
              }),
              "<CustomActionCreator> An error was received when trying to resolve parameters");

    TestSupport::LogCapture log;
    const auto action =
        CustomActionCreator::Create(Record(unresolvedParameters.arg("true")), payloads, *manager);
    EXPECT_EQ(action->GetParameters(), QStringList{"[Nowhere]"});
    EXPECT_TRUE(
        log.Contains("<CustomActionCreator> An error was received when trying to resolve parameters"));
}

TEST_F(CustomActions, AFailingActionFailsUnlessItIgnoresFailures)
{
    struct Case
    {
        const char* label;
        QString record;
        ReturnCode expected;
    };
    const QString executable =
        R"({"id":"exe","fileName":"[Payload]/action.sh","executionType":"post-install","ignoreFailure":%1})";
    const QString library = R"({"id":"lib","fileName":"[Payload]/libaction.so","function":"ca_five",
                                "executionType":"post-install","ignoreFailure":%1})";
    const QList<Case> cases = {
        {"library returning 5", library.arg("false"), static_cast<ReturnCode>(5)},
        {"library returning 5, ignored", library.arg("true"), ReturnCode::Success},
        {"program exiting 3", executable.arg("false"), ReturnCode::Error},
        {"program exiting 3, ignored", executable.arg("true"), ReturnCode::Success},
    };
    qputenv("EXIT", "3");
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.label);
        TestSupport::LogCapture log;
        testing::internal::CaptureStderr();
        const auto action = CustomActionCreator::Create(Record(entry.record), payloads, *manager);
        EXPECT_EQ(action->Execute(), entry.expected);
        testing::internal::GetCapturedStderr();
        const QString tag = dynamic_cast<DynamicCustomAction*>(action.get()) ? "<DynamicCustomAction>"
                                                                             : "<ExecutableCustomAction>";
        EXPECT_TRUE(log.Contains(tag + " The Custom Action '" + action->GetId() + "' completed incorrectly"));
    }
    qunsetenv("EXIT");
}

TEST_F(CustomActions, ALibraryFunctionGetsTheParametersJoinedWithBlanks)
{
    const auto action = CustomActionCreator::Create(
        Record(R"({"id":"lib","fileName":"[Payload]/libaction.so","function":"ca_write",
                   "parameters":["first","[InstallDir]"],"executionType":"pre-install"})"),
        payloads, *manager);
    EXPECT_EQ(action->Execute(), ReturnCode::Success);
    EXPECT_EQ(ReadAll(dir.filePath("called.txt")), "first " + installDir);

    testing::internal::CaptureStderr();
    const QList<QPair<QString, QString>> failures = {
        {R"({"id":"l","fileName":"[Payload]/libaction.so","function":"nope","executionType":"pre-install"})",
         "Custom action failed to launch: the function 'nope' has not been found"},
        {R"({"id":"l","fileName":"[Payload]/action.sh","function":"f","executionType":"pre-install"})",
         "Custom action failed to launch: the file '" + payload + "/action.sh' is not a library"},
        {R"({"id":"l","fileName":"[Payload]/none.so","function":"f","executionType":"pre-install"})",
         "Custom action failed to launch: the file '" + payload + "/none.so' does not exist"},
    };
    for (const auto& failure : failures) {
        EXPECT_EQ(CustomActionCreator::Create(Record(failure.first), payloads, *manager)->Execute(),
                  ReturnCode::Error);
    }
    const QString standardError = QString::fromStdString(testing::internal::GetCapturedStderr());
    for (const auto& failure : failures) {
        EXPECT_TRUE(standardError.contains(failure.second)) << failure.second.toStdString();
    }
}

TEST_F(CustomActions, ATamperedLibraryIsNotLoaded)
{
    const QString library = QDir(payload).filePath("libaction.so");
    {
        QFile file(library);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("tampered");
    }
    testing::internal::CaptureStderr();
    const auto action = CustomActionCreator::Create(
        Record(
            R"({"id":"lib","fileName":"[Payload]/libaction.so","function":"ca_write","executionType":"pre-install"})"),
        payloads, *manager);
    EXPECT_EQ(action->Execute(), ReturnCode::Error);
    EXPECT_TRUE(
        QString::fromStdString(testing::internal::GetCapturedStderr())
            .contains("Custom action failed to launch: can't validate integrity of files required for "
                      "custom action execution!"));
    EXPECT_FALSE(QFile::exists(dir.filePath("called.txt")));
}

TEST_F(CustomActions, ADeferredActionRunsFromTheSessionFileWithTheNamesResolvedWhenItWasDeferred)
{
    const DataModel::DeferredCustomAction deferred = CustomActionCreator::Defer(
        Record(R"({"id":"late","fileName":"[Payload]/action.sh","parameters":["[InstallDir]"],
                   "executionType":"post-install","deferred":true})"),
        "/cache/pkg.json", *manager);
    DataModel::SessionManifest session;
    session.SetId("session");
    session.SetVersion("1.0");
    session.PushBackDeferredCustomAction(deferred);
    const QString sessionFile = dir.filePath("session.json");
    Core::Json::JsonDocument document;
    document.SetObject();
    DataModel::SerializeSessionManifest(session, document);
    ASSERT_EQ(document.WriteJsonFile(sessionFile, true), ReturnCode::Success);

    Core::Json::JsonDocument read;
    ASSERT_EQ(read.ParseJsonFile(sessionFile), ReturnCode::Success);
    const auto restored = DataModel::DeserializeSessionManifest(read.GetJsonObject());
    ASSERT_EQ(restored->GetDeferredCustomActions().size(), 1);
    const DataModel::DeferredCustomAction stored = restored->GetDeferredCustomActions().first();
    EXPECT_EQ(stored.GetManifestPath(), "/cache/pkg.json");

    // By the end of the session the environment has moved on; what was stored is what runs.
    const QString laterInstall = dir.filePath("later");
    ASSERT_TRUE(QDir().mkpath(laterInstall));
    manager->SetValue("InstallDir", laterInstall);
    const auto action = CustomActionCreator::CreateDeferred(stored, payloads, *manager);
    EXPECT_EQ(action->GetFileName(), payload + "/action.sh");
    EXPECT_EQ(action->Execute(), ReturnCode::Success);
    EXPECT_EQ(ReadAll(QDir(laterInstall).filePath("args.txt")), installDir);
}

} // namespace
