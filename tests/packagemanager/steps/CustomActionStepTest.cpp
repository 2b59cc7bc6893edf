/*
 * Runs install, remove and session-complete commands on small packages with custom actions, and
 * judges them by exit code, log, session file and the record file the action script writes to.
 * Action builds one action's JSON, Actions joins several into the manifest fragment, StepPackage
 * puts it in a package, and Install runs it. Deferred actions take two runs: the first writes them
 * into the session file, and CompleteSession then executes them. The record file shows which
 * actions ran and in what order.
 */
#include "tests/support/MervikMachine.h"
#include "tests/support/StepPackage.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

class CustomActionStepTest : public ::testing::Test
{
protected:
    // A fatal assertion in SetUp keeps the test body from running, so no test works with a machine
    // that is not ready.
    void SetUp() override { ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString(); }

    // A test that runs several packages sets record to give each a file of its own; otherwise the
    // shared record.txt is used. Action reads it while building the manifest, so record must be
    // set before that call.
    QString Record()
    {
        return record.isEmpty() ? mervik.Machine().Path(QStringLiteral("record.txt")) : record;
    }

    // One custom action that records its label in the record file, exiting with the given code.
    QString Action(const QString& id, const QString& type, const QString& label, const QString& extra = {},
                   const QString& fileName = QStringLiteral("[Payload]/action.sh"), int exitCode = 0)
    {
        // The seven-argument form of arg replaces all markers in one pass, so a percent sign
        // inside a path or label is not taken for a marker. The parameters are the record path,
        // the label and the exit code the script is to end with. The comma before an extra member
        // is added only when there is one, so an empty extra leaves valid JSON.
        return QStringLiteral(R"({"id": "%1", "fileName": "%2", "executionType": "%3",
            "parameters": ["%4", "%5", "%6"]%7})")
            .arg(id, fileName, type, Record(), label, QString::number(exitCode),
                 extra.isEmpty() ? QString() : QStringLiteral(", ") + extra);
    }

    QString Actions(const QStringList& actions)
    {
        return QStringLiteral(R"("customActions": [%1])").arg(actions.join(QStringLiteral(", ")));
    }

    ProcessResult Install(const StepPackage& package, const QStringList& extra = {})
    {
        PackageRunOptions options;
        options.extraArguments = extra;
        return mervik.RunPackage(QStringLiteral("install"), package.ManifestPath(), options);
    }

    // The TestSupport qualifier is needed, because inside the class the bare name finds this
    // method, which hides the free function.
    QStringList SessionArguments(const QString& id) { return TestSupport::SessionArguments(mervik, id); }
    QString SessionFile(const QString& id) { return TestSupport::SessionFile(mervik, id); }

    ProcessResult CompleteSession(const QString& id) { return TestSupport::CompleteSession(mervik, id); }

    MervikMachine mervik;
    QString record;
};

// One row of the table below: what goes into the action, and what the run must show for it.
// actionExitCode is the script's own code, expectedExitCode that of the whole install.
struct OutcomeCase
{
    const char* name;
    QString type;
    QString condition;
    QString fileName;
    int actionExitCode;
    int expectedExitCode;
    QString expectedLog;
    QStringList expectedRecord;
};

TEST_F(CustomActionStepTest, ConditionsFailuresAndCreatorErrorsDecideTheRun)
{
    // RUN_IT is "no" in every case, so the comparison with 'yes' is false and the action is
    // skipped with exit 0, while the comparison with 'no' lets it run. A script ending with 4
    // turns into exit 6 and still leaves its label, as it had started. The unresolvable folder
    // name gives 13 and no label, since the action fails before it starts.
    const QList<OutcomeCase> cases{
        {"false condition",
         QStringLiteral("pre-install"),
         QStringLiteral(R"("executionCondition": {"expression": "[RUN_IT] == 'yes'"})"),
         QStringLiteral("[Payload]/action.sh"),
         0,
         0,
         QStringLiteral("<CustomActionHandler> The Custom Action 'ca.one' was skipped due to false execution "
                        "condition"),
         {}},
        {"true condition",
         QStringLiteral("post-install"),
         QStringLiteral(R"("executionCondition": {"expression": "[RUN_IT] == 'no'"})"),
         QStringLiteral("[Payload]/action.sh"),
         0,
         0,
         QStringLiteral("The Custom Action 'ca.one' is started"),
         {QStringLiteral("ca.one")}},
        {"failing action",
         QStringLiteral("pre-install"),
         QString(),
         QStringLiteral("[Payload]/action.sh"),
         4,
         6,
         QStringLiteral(
             "<CustomActionStep> The Executing step PreInstallCustomAction is completed incorrectly"),
         {QStringLiteral("ca.one")}},
        {"failing creator",
         QStringLiteral("post-install"),
         QString(),
         QStringLiteral("[NoSuchFolder]/action.sh"),
         0,
         13,
         QStringLiteral("An error was received when trying to resolve fileName"),
         {}},
    };
    int index = 0;
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is a package of its own, so an earlier case's install does not make this one a no-op.
        const QString id = QStringLiteral("bramo.case%1").arg(index++);
        // The index makes both names differ per case: case 0 uses bramo.case0 and bramo.case0.txt,
        // so labels of an earlier case cannot be counted for a later one.
        record = mervik.Machine().Path(id + QStringLiteral(".txt"));
        const StepPackage package(mervik, mervik.Machine().Path(id), id,
                                  Actions({Action(QStringLiteral("ca.one"), c.type, QStringLiteral("ca.one"),
                                                  c.condition, c.fileName, c.actionExitCode)}));
        const ProcessResult result =
            Install(package, {QStringLiteral("--property"), QStringLiteral("RUN_IT=no")});
        EXPECT_EQ(result.exitCode, c.expectedExitCode) << result.standardError.toStdString();
        const QString log = mervik.LatestLog();
        EXPECT_TRUE(log.contains(c.expectedLog)) << log.toStdString();
        EXPECT_EQ(ReadLines(Record()), c.expectedRecord);
    }
}

TEST_F(CustomActionStepTest, AFailedInstallRunsTheRollbackActionsOfEachStepInReverse)
{
    // The post step fails; its rollback runs the pre-remove action, then the pre step's the post-remove one.
    const StepPackage package(
        mervik, mervik.Machine().Path(QStringLiteral("pkg")), QStringLiteral("bramo.pkg"),
        Actions(
            {Action(QStringLiteral("pre"), QStringLiteral("pre-install"), QStringLiteral("pre-install")),
             Action(QStringLiteral("undo-pre"), QStringLiteral("post-remove"), QStringLiteral("post-remove")),
             Action(QStringLiteral("undo-post"), QStringLiteral("pre-remove"), QStringLiteral("pre-remove")),
             Action(QStringLiteral("post"), QStringLiteral("post-install"), QStringLiteral("post-install"),
                    {}, QStringLiteral("[Payload]/action.sh"), 2)}));
    // Traced: pre succeeds, post records its label and exits with 2, the install fails with 6, and
    // rollback then runs undo-post before undo-pre. The order of declaration does not decide this:
    // undo-pre stands before undo-post in the manifest, yet runs after it.
    const ProcessResult result = Install(package);
    EXPECT_EQ(result.exitCode, 6) << result.standardError.toStdString();
    EXPECT_EQ(ReadLines(Record()),
              (QStringList{QStringLiteral("pre-install"), QStringLiteral("post-install"),
                           QStringLiteral("pre-remove"), QStringLiteral("post-remove")}));
    EXPECT_TRUE(mervik.Owners().isEmpty());
}

void WriteJson(const QString& path, const QJsonObject& object)
{
    WriteFile(path, QJsonDocument(object).toJson());
}

TEST_F(CustomActionStepTest, ADeferredPostInstallActionRunsFromItsSignedManifestWhenTheSessionCompletes)
{
    const StepPackage package(
        mervik, mervik.Machine().Path(QStringLiteral("pkg")), QStringLiteral("bramo.pkg"),
        Actions({Action(QStringLiteral("later"), QStringLiteral("post-install"), QStringLiteral("deferred"),
                        QStringLiteral(R"("deferred": true)")),
                 Action(QStringLiteral("now"), QStringLiteral("pre-install"), QStringLiteral("pre-install"),
                        QStringLiteral(R"("deferred": true)"))}));
    ProcessResult result = Install(package, SessionArguments(QStringLiteral("s1")));
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    // A pre action marked deferred runs at once; the post action waits for the session.
    EXPECT_EQ(ReadLines(Record()), QStringList{QStringLiteral("pre-install")});

    const QString sessionFile = SessionFile(QStringLiteral("s1"));
    ASSERT_FALSE(sessionFile.isEmpty());
    // Qt's JSON classes are values, so first().toObject() gives a copy. A change to entry reaches
    // the file only after replace puts it in the array, insert puts the array in the session and
    // the session is written.
    QJsonObject session = ReadJsonFile(sessionFile);
    QJsonArray deferred = session.value(QStringLiteral("deferredCustomActions")).toArray();
    ASSERT_EQ(deferred.size(), 1) << QJsonDocument(session).toJson().toStdString();
    QJsonObject entry = deferred.first().toObject();
    EXPECT_EQ(entry.value(QStringLiteral("id")).toString(), QStringLiteral("later"));
    EXPECT_EQ(entry.value(QStringLiteral("fileName")).toString(),
              package.Folder() + QStringLiteral("/action.sh"));
    EXPECT_EQ(entry.value(QStringLiteral("manifestPath")).toString(), package.ManifestPath());

    // What runs comes from the signed manifest, not from the session file.
    entry.insert(QStringLiteral("fileName"), QStringLiteral("/bin/false"));
    deferred.replace(0, entry);
    session.insert(QStringLiteral("deferredCustomActions"), deferred);
    WriteJson(sessionFile, session);

    // If completion took the program from the edited entry, /bin/false would run and leave no
    // label; the label "deferred" therefore proves that the script ran.
    result = CompleteSession(QStringLiteral("s1"));
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(ReadLines(Record()), (QStringList{QStringLiteral("pre-install"), QStringLiteral("deferred")}))
        << mervik.LatestLog().toStdString();
    EXPECT_TRUE(mervik.LatestLog().contains(
        QStringLiteral("Loading manifest file '%1. Checking signature.'").arg(package.ManifestPath())));
}

TEST_F(CustomActionStepTest, DeferredActionsNeedASessionAndAManifestThatStillPassesItsSignatureTest)
{
    const StepPackage package(
        mervik, mervik.Machine().Path(QStringLiteral("pkg")), QStringLiteral("bramo.pkg"),
        Actions({Action(QStringLiteral("later"), QStringLiteral("post-install"), QStringLiteral("deferred"),
                        QStringLiteral(R"("deferred": true)"))}));
    // No session arguments are given here, so the deferred action has nowhere to go and the
    // install fails with 1, leaving no owner.
    ProcessResult result = Install(package);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.standardError.contains(
        "Error: <CustomActionStep> Missing session identifier for deferred custom action"))
        << result.standardError.toStdString();
    EXPECT_TRUE(mervik.Owners().isEmpty());

    result = Install(package, SessionArguments(QStringLiteral("s2")));
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    // The signature goes after a successful install, so the failure that follows belongs to the
    // completion, which tests the manifest again.
    ASSERT_TRUE(QFile::remove(package.ManifestPath() + QStringLiteral(".sig")));
    result = CompleteSession(QStringLiteral("s2"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.standardError.contains("Cannot validate digital signature of JSON document"))
        << result.standardError.toStdString();
    // Both installs and the completion share this record, so an empty result means the action ran
    // in none of them.
    EXPECT_TRUE(ReadLines(Record()).isEmpty());
}

TEST_F(CustomActionStepTest, ADeferredPostRemoveActionRunsFromTheProtectedCopyOfThePackage)
{
    const StepPackage package(
        mervik, mervik.Machine().Path(QStringLiteral("pkg")), QStringLiteral("bramo.pkg"),
        Actions({Action(QStringLiteral("cleanup"), QStringLiteral("post-remove"),
                        QStringLiteral("post-remove"), QStringLiteral(R"("deferred": true)"))}));
    // The install needs no session although the action is deferred: a post-remove action plays no
    // part in it. Only the remove run gets the session arguments.
    ProcessResult result = Install(package);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    PackageRunOptions options;
    options.extraArguments = SessionArguments(QStringLiteral("s3"));
    result = mervik.RunPackage(QStringLiteral("remove"), package.ManifestPath(), options);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();

    const QJsonObject entry = ReadJsonFile(SessionFile(QStringLiteral("s3")))
                                  .value(QStringLiteral("deferredCustomActions"))
                                  .toArray()
                                  .first()
                                  .toObject();
    const QString copiedManifest = entry.value(QStringLiteral("manifestPath")).toString();
    const QString workDir = QFileInfo(copiedManifest).path();
    // Only the start of the folder name is compared; whatever follows the leading version digit is
    // left open.
    EXPECT_TRUE(QFileInfo(workDir).fileName().startsWith(QStringLiteral("bramo.pkg,v=1")))
        << workDir.toStdString();
    EXPECT_EQ(entry.value(QStringLiteral("fileName")).toString(), workDir + QStringLiteral("/action.sh"));
    // The signature file must lie beside the copied manifest, as the completion below has only
    // this copy to work from.
    EXPECT_TRUE(QFileInfo::exists(copiedManifest + QStringLiteral(".sig")));

    // The package's own folder is gone by the time the session completes.
    ASSERT_TRUE(QDir(package.Folder()).removeRecursively());
    result = CompleteSession(QStringLiteral("s3"));
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(ReadLines(Record()), QStringList{QStringLiteral("post-remove")});
}

} // namespace
} // namespace BramoInstaller::TestSupport
