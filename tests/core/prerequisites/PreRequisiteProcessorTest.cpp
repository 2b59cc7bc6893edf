#include "core/prerequisites/PreRequisiteProcessor.h"
#include "core/manifest/reader/InstallationConditionReader.h"
#include "core/manifest/reader/PreRequisitesReader.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/utils/FileChecksum.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManifestReading.h"
#include "tests/support/SelfTestChild.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TestCheckSum.h"
#include "tests/support/TestPayload.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <memory>

#include <unistd.h>

using namespace BramoInstaller;
using Core::InstallMode;
using DataModel::PreRequisiteSequence;
using DataModel::PreRequisiteType;
using PreRequisiteManager::PreRequisiteProcessor;
using PreRequisiteManager::PreRequisiteResult;
using Results = QHash<QString, PreRequisiteResult>;

namespace {

const auto conditionRun = static_cast<PreRequisiteSequence>(3);

DataModel::PreRequisites Prerequisites(const QString& json)
{
    return TestSupport::ReadJsonText(json, &DataModel::DeserializePreRequisites);
}

DataModel::InstallationCondition Condition(const QString& json)
{
    return TestSupport::ReadJsonText(json, &DataModel::DeserializeInstallationCondition);
}

class PreRequisiteProcessorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.IsValid());
        manager->SetValue("Payload", root.Path("payload"));
    }

    // A custom prerequisite script in the payload folder that prints its answer and counts its runs.
    DataModel::Payload WriteCountingScript(const QString& answer)
    {
        const QString path = root.Path("payload/check.sh");
        TestSupport::WriteFile(path, QString("#!/bin/sh\necho run >> '%1'\nprintf '%2'\n")
                                         .arg(root.Path("runs.txt"), answer)
                                         .toUtf8());
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        const QString digest = Core::Utils::CalculateFileHash(path, QCryptographicHash::Sha256);
        return TestSupport::MakePayload("check.sh",
                                        {TestSupport::MakeCheckSum(Core::ChecksumAlgorithm::sha256, digest)});
    }

    int Runs() const { return TestSupport::ReadLines(root.Path("runs.txt")).size(); }

    TestSupport::TempSystemRoot root;
    std::shared_ptr<MetaVariables::MetaVariablesManager> manager =
        std::make_shared<MetaVariables::MetaVariablesManager>();
};

const char* const customBlock = R"j({"requireAdminRights": true,
    "custom": {"fileName": "[Payload]/check.sh", "ids": [{"id": "gpu", "type": "critical-retry"}, {"id": "driver"}],
               "executeAtMode": ["install"], "executeAtSequence": ["after-loading"]}})j";

} // namespace

// Runs in an unprivileged child (see the test below).
TEST_F(PreRequisiteProcessorTest, UnprivilegedChild)
{
    if (!TestSupport::IsTestChild()) {
        GTEST_SKIP() << "runs only as the unprivileged child of another test";
    }
    ASSERT_NE(::geteuid(), 0u);
    const DataModel::Payload script = WriteCountingScript("gpu");
    const DataModel::PreRequisites preRequisites = Prerequisites(customBlock);
    TestSupport::LogCapture log;

    const Results first = PreRequisiteProcessor::ExecutePreRequisites(
        preRequisites, {script}, *manager, InstallMode::Install, PreRequisiteSequence::AfterLoading, {});
    ASSERT_TRUE(first.contains("require-admin-rights"));
    EXPECT_EQ(first["require-admin-rights"].GetType(), PreRequisiteType::Critical);
    EXPECT_FALSE(first["require-admin-rights"].IsNull());
    ASSERT_TRUE(first.contains("gpu"));
    EXPECT_EQ(first["gpu"].GetType(), PreRequisiteType::CriticalRetry);
    EXPECT_FALSE(first.contains("driver"));
    EXPECT_EQ(Runs(), 1);

    // The next component of the pass: the failed results are reused, their checks do not run again.
    Results earlier = first;
    earlier["require-admin-rights"] =
        PreRequisiteResult(DataModel::PreRequisiteId("require-admin-rights", PreRequisiteType::Critical),
                           "from the first component", "earlier");
    const int adminChecks = log.Messages().filter("PreRequisite for admin rights begin").size();
    const Results second = PreRequisiteProcessor::ExecutePreRequisites(
        preRequisites, {script}, *manager, InstallMode::Install, PreRequisiteSequence::AfterLoading, earlier);
    EXPECT_EQ(second["require-admin-rights"].GetPreRequisiteTitle(), "from the first component");
    EXPECT_EQ(second["gpu"].GetPreRequisiteTitle(), first["gpu"].GetPreRequisiteTitle());
    EXPECT_EQ(log.Messages().filter("PreRequisite for admin rights begin").size(), adminChecks);
    // "driver" passed, so it has no earlier result and the script answers for it again.
    EXPECT_EQ(Runs(), 2);
    EXPECT_FALSE(second.contains("driver"));
}

TEST_F(PreRequisiteProcessorTest, AnUnprivilegedUserFailsTheAdminIdAndEarlierResultsAreReused)
{
    const TestSupport::ProcessResult child =
        TestSupport::RunTestInChild("PreRequisiteProcessorTest.UnprivilegedChild", true);
    EXPECT_TRUE(TestSupport::ChildTestPassed(child))
        << child.standardOutput.toStdString() << child.standardError.toStdString();
}

TEST_F(PreRequisiteProcessorTest, TheOtherInstallationChecksAlwaysRunAndConditionRunsGetNothing)
{
    const Results loaded = PreRequisiteProcessor::ExecutePreRequisites(
        Prerequisites("{}"), {}, *manager, InstallMode::Install, PreRequisiteSequence::AfterLoading, {});
    EXPECT_TRUE(loaded.contains("require-no-other-install"));
    EXPECT_TRUE(loaded.contains("require-no-other-bramo-install"));
    EXPECT_TRUE(PreRequisiteProcessor::ExecutePreRequisites(Prerequisites(customBlock), {}, *manager,
                                                            InstallMode::Install, conditionRun, {})
                    .isEmpty());
}

TEST_F(PreRequisiteProcessorTest, ConditionsGiveOneKeyPerEvaluationAndUnevaluableOnesAreNotMet)
{
    manager->SetValue("Edition", "pro");
    const QRegularExpression bracedUuid(
        "^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$");
    const struct
    {
        const char* expression;
        bool met;
    } cases[] = {{"[Edition] == 'pro'", true}, {"[Edition] == 'home'", false}, {"[Edition] ==", false}};
    for (const auto& c : cases) {
        const DataModel::InstallationCondition condition =
            Condition(QString(R"j({"expression": "%1"})j").arg(c.expression));
        TestSupport::LogCapture log;
        const Results first =
            PreRequisiteProcessor::ExecutePreRequisites(condition, *manager, InstallMode::Install, {});
        const Results second =
            PreRequisiteProcessor::ExecutePreRequisites(condition, *manager, InstallMode::Modify, first);
        ASSERT_EQ(first.size(), 1) << c.expression;
        ASSERT_EQ(second.size(), 1) << c.expression;
        EXPECT_NE(first.begin().key(), second.begin().key());
        EXPECT_TRUE(bracedUuid.match(first.begin().key()).hasMatch()) << first.begin().key().toStdString();
        EXPECT_EQ(first.begin().value().IsNull(), c.met) << c.expression;
        if (!c.met) {
            EXPECT_EQ(first.begin().value().GetType(), PreRequisiteType::Critical);
        }
    }
    TestSupport::LogCapture log;
    PreRequisiteProcessor::ExecutePreRequisites(Condition(R"j({"expression": "[Edition] =="})j"), *manager,
                                                InstallMode::Install, {});
    EXPECT_TRUE(log.Contains(
        "<InstallConditionProcessor> evaluation of expression: '[Edition] ==', failed with error:"));
}

TEST_F(PreRequisiteProcessorTest, RemoveAndDownloadRunsOfAConditionAreEmpty)
{
    const DataModel::InstallationCondition condition =
        Condition(R"j({"requireAdminRights": true, "expression": "false"})j");
    for (const InstallMode mode : {InstallMode::Remove, InstallMode::Download}) {
        EXPECT_TRUE(PreRequisiteProcessor::ExecutePreRequisites(condition, *manager, mode, {}).isEmpty());
    }
    EXPECT_FALSE(
        PreRequisiteProcessor::ExecutePreRequisites(condition, *manager, InstallMode::Repair, {}).isEmpty());
}
