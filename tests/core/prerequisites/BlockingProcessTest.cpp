/*
 * Runs real processes from temporary folders and checks when a blocking-process prerequisite
 * reports them. Start launches a renamed copy of sleep in a chosen folder, and Check builds a
 * record, wraps it in a PreRequisiteBlockingProcess and executes it against the fixture's shared
 * variables. Results are keyed by an id made from folder and name. Two outcomes must be told
 * apart: a check that ran and passed gives one entry whose result is null, while a check that did
 * not apply gives no entry.
 */
#include "core/manifest/reader/BlockingProcessReader.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/prerequisites/PreRequisiteBlockingProcess.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManifestReading.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <vector>

using namespace BramoInstaller;
using namespace BramoInstaller::PreRequisiteManager;
using Core::InstallMode;
using DataModel::PreRequisiteSequence;
using DataModel::PreRequisiteType;
using MetaVariables::MetaVariablesManager;

namespace {

// Goes through JSON and the manifest reader instead of filling the structure directly, so the
// records are what a manifest would give. The modes are install and repair only, which the Modify
// case below relies on.
DataModel::BlockingProcess Record(const QString& name, const QString& path)
{
    const QJsonObject object{
        {"name", name}, {"path", path}, {"executeAtMode", QJsonArray{"install", "repair"}}};
    return TestSupport::ReadJsonText(QString::fromUtf8(QJsonDocument(object).toJson()),
                                     DataModel::DeserializeBlockingProcess);
}

// Real running copies of sleep, each in a folder of its own below one temporary folder.
class BlockingProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        base = QDir(dir.path()).canonicalPath();
    }
    // Runs before the members are destroyed, so each process has been killed and waited for by the
    // time its temporary folder is deleted.
    void TearDown() override
    {
        for (auto& process : running) {
            process->kill();
            process->waitForFinished(TestSupport::PatientWaitMs);
        }
    }
    // Copies the program instead of linking it, because a process started through a link would
    // show the path of /bin/sleep. Returns the full path, which the result descriptions are
    // expected to name. The 30 seconds bound how long a copy survives if the test run dies before
    // TearDown.
    QString Start(const QString& relativeFolder)
    {
        const QString folder = base + "/" + relativeFolder;
        QDir().mkpath(folder);
        const QString program = folder + "/" + programName;
        EXPECT_TRUE(QFile::copy("/bin/sleep", program));
        auto process = std::make_unique<QProcess>();
        process->start(program, {"30"});
        EXPECT_TRUE(process->waitForStarted(TestSupport::PatientWaitMs));
        running.push_back(std::move(process));
        return program;
    }
    // Each call makes a new check but uses the same environment, so a variable set earlier in a
    // test still applies.
    QHash<QString, PreRequisiteResult> Check(const QString& name, const QString& path,
                                             InstallMode mode = InstallMode::Install)
    {
        PreRequisiteBlockingProcess check({}, Record(name, path));
        return check.Execute(environment, mode, PreRequisiteSequence::BeforeInstall, {});
    }

    QTemporaryDir dir;
    QString base;
    // The process id keeps the name unique, so that a search by name alone does not find the
    // copies of another test run on the same machine.
    const QString programName = QStringLiteral("blocker-%1").arg(QCoreApplication::applicationPid());
    std::vector<std::unique_ptr<QProcess>> running;
    MetaVariablesManager environment;
};

TEST_F(BlockingProcessTest, AProgramRunningInTheBlockingFolderFailsAndIsNamed)
{
    const QString blocking = Start("Tools");
    // A neighbour whose folder name merely begins with "Tools"; the exact description expected
    // below leaves no room for it.
    Start("Tools2");
    TestSupport::LogCapture log;
    const QString id = "blocking-process-" + base + "/Tools-" + programName;
    const auto results = Check(programName, base + "/Tools");
    ASSERT_EQ(results.keys(), QStringList{id});
    const PreRequisiteResult& result = results.value(id);
    EXPECT_EQ(result.GetType(), PreRequisiteType::CriticalRetry);
    EXPECT_EQ(result.GetPreRequisiteTitle(), "[PreRequisiteBlockingProcessTitle]");
    EXPECT_EQ(result.GetPreRequisiteDescription(),
              QStringLiteral("[PreRequisiteBlockingProcessDescription|Name[<br>%1]]").arg(blocking));
    EXPECT_TRUE(log.Contains("Detected process:" + blocking));

    // With this variable set, the same finding is described by the "Silent" text instead.
    environment.SetValue("ConsoleMode", true);
    const auto console = Check(programName, base + "/Tools");
    EXPECT_TRUE(console.value(id).GetPreRequisiteDescription().startsWith(
        "[PreRequisiteBlockingProcessDescriptionSilent|Name[<br>"));
}

TEST_F(BlockingProcessTest, TheSameProgramElsewherePasses)
{
    Start("Tools2");
    Start("Other");
    const auto byNameAndFolder = Check(programName, base + "/Tools");
    ASSERT_EQ(byNameAndFolder.size(), 1);
    EXPECT_TRUE(byNameAndFolder.begin().value().IsNull());
    // A folder blocks on its own boundary: Tools2 is not inside Tools.
    const auto byFolder = Check("", base + "/Tools");
    ASSERT_EQ(byFolder.size(), 1);
    EXPECT_TRUE(byFolder.begin().value().IsNull());
}

TEST_F(BlockingProcessTest, AFolderBlocksWhatRunsBelowItButTheRootBlocksNothing)
{
    const QString below = Start("Tools/sub");
    const auto byFolder = Check("", base + "/Tools");
    ASSERT_EQ(byFolder.size(), 1);
    EXPECT_TRUE(byFolder.begin().value().GetPreRequisiteDescription().contains(below));
    // Taken as a prefix, either folder would cover every running process. Both no entry and a null
    // result count as not blocking.
    for (const QString& folder : {QStringLiteral("/"), QStringLiteral("")}) {
        const auto results = Check("", folder);
        EXPECT_TRUE(results.isEmpty() || results.begin().value().IsNull()) << folder.toStdString();
    }
}

TEST_F(BlockingProcessTest, ANameAloneMatchesEveryFolderInItsOwnLetterCase)
{
    const QString blocking = Start("Anywhere");
    const auto byName = Check(programName, "");
    ASSERT_EQ(byName.size(), 1);
    EXPECT_TRUE(byName.begin().value().GetPreRequisiteDescription().contains(blocking));
    // The upper-case name differs from the running one only in its letters, and must not match.
    const auto otherCase = Check(programName.toUpper(), "");
    EXPECT_TRUE(otherCase.begin().value().IsNull());
}

TEST_F(BlockingProcessTest, UnresolvedNamesPassAndTheCheckRunsOnlyForItsModesBeforeInstalling)
{
    Start("Tools");
    // A variable without a value makes the check pass. The lines below set one for the same
    // process, which shows that the pass did not come from a missing process.
    const auto unresolved = Check("[NoSuchVariable]", base + "/Tools");
    ASSERT_EQ(unresolved.size(), 1);
    EXPECT_TRUE(unresolved.begin().value().IsNull());
    environment.SetValue("ToolName", programName);
    EXPECT_FALSE(Check("[ToolName]", base + "/Tools").begin().value().IsNull());

    // Modify is not among the record's modes, so there is no entry at all.
    EXPECT_TRUE(Check(programName, base + "/Tools", InstallMode::Modify).isEmpty());
    PreRequisiteBlockingProcess check({}, Record(programName, base + "/Tools"));
    // Repair is an allowed mode, so only the sequence can be what leaves the check out.
    EXPECT_TRUE(
        check.Execute(environment, InstallMode::Repair, PreRequisiteSequence::AfterLoading, {}).isEmpty());
    const QString id = "blocking-process-" + base + "/Tools-" + programName;
    // Mode and sequence both fit and the process still runs, so the id in the last argument alone
    // suppresses the check.
    EXPECT_TRUE(
        check.Execute(environment, InstallMode::Repair, PreRequisiteSequence::BeforeInstall, {id}).isEmpty());
}

} // namespace
