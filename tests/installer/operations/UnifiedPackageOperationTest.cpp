/*
 * Runs the package operations as real child processes against a recording script and checks the
 * whole way from settings to result. A test fills an operation, attaches an OperationRun before
 * starting it, and then compares the reported status with the arguments the script wrote down, the
 * log, the user interface errors and the node's install state. The error list and the restart mark
 * belong to the whole process, so the fixture clears them, and so does the table test between its
 * rows. Options are expected in name order, with the properties after them.
 */
#include "OperationRun.h"
#include "StandInPackageManager.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "installer/operations/IProxyEnvironment.h"
#include "installer/operations/InstallOperation.h"
#include "installer/operations/PostInstallAction.h"
#include "installer/operations/RemoveOperation.h"
#include "installer/operations/RepairOperation.h"
#include "installer/operations/RestartRequirement.h"
#include "installer/operations/UnregisterOperation.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProductGraphFixture.h"
#include "tests/support/ScriptFile.h"
#include "tests/support/TextFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace BramoInstaller::InstallClient::Operations {
namespace {

using Status = OperationCompletionStatus;
using TestSupport::StandInPackageManager;

// The display title is what error and progress texts show as the component's name, here "Tool".
const QString Title = QStringLiteral(R"("display":{"localized":{"language":"en-us","title":"Tool"}})");

// Fixed properties, in the order a hash happens to give them.
class FixedPreAction : public IPreOperationAction
{
public:
    FixedPreAction() : IPreOperationAction(nullptr) {}
    // Replaces whatever the map held. The expected arguments list ArpSize first, so the operation
    // has to sort the names itself and may not rely on the hash. The space in the cache path
    // checks that a value arrives as one argument.
    void Execute(QHash<QString, QString>& properties) override
    {
        // Lets a test make the step fail before a process is started. It is read at each call, so
        // it can be changed after the operation has been given the action.
        if (fail) {
            throw Core::CoreException(QStringLiteral("no variables"));
        }
        properties = {
            {QStringLiteral("InstallerCacheRootPath"), QStringLiteral("/var/cache/bramo installer")},
            {QStringLiteral("ArpSize"), QStringLiteral("10")}};
    }
    bool fail = false;
};

// Throws after the step itself has ended, so a test can see whether the status that was already
// decided survives. The rollback does nothing and doesn't throw.
class ThrowingPostAction : public IPostOperationAction
{
public:
    ThrowingPostAction() : IPostOperationAction(nullptr) {}
    void OnOperationFinished(bool) override { throw Core::CoreException(QStringLiteral("boom")); }
    void OnRollbackFinished(int) override {}
};

class FixedProxy : public IProxyEnvironment
{
public:
    QString GetHost() const override { return QStringLiteral("127.0.0.1"); }
    QProcessEnvironment GetProcessEnvironment() const override
    {
        // Starts from the environment of the test process, so that the child keeps its PATH and
        // the rest, and only the two proxy variables are put on top.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("http_proxy"), QStringLiteral("http://127.0.0.1:3128"));
        environment.insert(QStringLiteral("https_proxy"), QStringLiteral("http://127.0.0.1:3128"));
        return environment;
    }
};

class UnifiedPackageOperationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(log.IsOpen());
        Core::Log::ClearUserInterfaceErrors();
        // A restart asked for in an earlier test would otherwise still be set, as this mark is not
        // part of any operation.
        RestartRequirement::Clear();
        node = graph.Add(QStringLiteral("bramo.pkg"), QStringLiteral("1.5"), Title);
    }

    QString Folder(const QString& name) const { return scratch.filePath(name); }
    // Worked out from the main log that is open at the time of the call, the folder expected after
    // --log-dir.
    QString LogFolder() const { return QFileInfo(Core::Log::GetLogFilePath(false)).absolutePath(); }

    // Every setting a package operation can carry.
    template <typename Operation> void FillAll(Operation& operation, const StandInPackageManager& standIn)
    {
        // Without the path and the checksums no process can start; the settings that follow only
        // shape the arguments. Each verb passes just a part of them, so filling in everything
        // shows what an operation leaves out.
        operation.SetPackageManagerPath(standIn.Path());
        operation.SetPackageManagerChecksums(standIn.Checksums());
        operation.SetSessionId(QStringLiteral("bramo.sessionmanifest.7"));
        operation.SetInstance(QStringLiteral("second"));
        operation.SetProduct(QStringLiteral("bramo.studio"), Core::Version(QStringLiteral("2.0")),
                             QStringLiteral("en-us"));
        operation.SetComponentManifest(node->GetManifest(), QStringLiteral("/pkgs/tool/manifest.json"));
        // The first value is a folder name, which is added to the installer cache set below:
        // "/var/cache/installer" becomes "/var/cache/installer/bramo.studio.pkg,v=2.0". The id and
        // the version are passed as options of their own.
        operation.SetPackage(QStringLiteral("bramo.studio.pkg,v=2.0"), QStringLiteral("bramo.studio.pkg"),
                             Core::Version(QStringLiteral("2.0.1")));
        operation.SetDownloadCache(QStringLiteral("/var/cache/downloads"));
        operation.SetInstallerCache(QStringLiteral("/var/cache/installer"));
        operation.SetInstallerId(QStringLiteral("bramo.installer"));
        operation.SetInstallDir(QStringLiteral("/opt/studio"), QStringLiteral("studio.root"));
        // An install, a removal and a repair pass this on, an unregister does not.
        operation.SetIgnoreErrors(true);
    }

    // Kept apart from Identity() because "--ignore-errors" sorts between the two and is not there
    // for each verb.
    QStringList Common() const
    {
        return {QStringLiteral("--component-manifest"), QStringLiteral("/pkgs/tool/manifest.json")};
    }
    // Holds the options from "--instance" to "--session" in name order. Nothing that sorts between
    // them may be added by a caller, so the install test spells out its own longer list.
    QStringList Identity() const
    {
        return {QStringLiteral("--instance"),     QStringLiteral("second"),
                QStringLiteral("--log-dir"),      LogFolder(),
                QStringLiteral("--product-id"),   QStringLiteral("bramo.studio"),
                QStringLiteral("--product-lang"), QStringLiteral("en-us"),
                QStringLiteral("--product-ver"),  QStringLiteral("2.0"),
                QStringLiteral("--session"),      QStringLiteral("bramo.sessionmanifest.7")};
    }
    // Each property has its own "--property" in front of it and the names are sorted. The value
    // with a space stays one argument and gets no quotes, since no shell splits it.
    QStringList Properties() const
    {
        return {QStringLiteral("--property"), QStringLiteral("ArpSize=10"), QStringLiteral("--property"),
                QStringLiteral("InstallerCacheRootPath=/var/cache/bramo installer")};
    }

    // Holds the scripts, their record files and what they write; it is deleted with the fixture.
    QTemporaryDir scratch;
    TestSupport::LogCapture log;
    TestSupport::ProductGraphFixture graph;
    ComponentNode* node = nullptr;
    // Shared, because a test hands it to several operations and still has to reach its fail switch
    // afterwards.
    std::shared_ptr<FixedPreAction> preAction = std::make_shared<FixedPreAction>();
};

TEST_F(UnifiedPackageOperationTest, InstallPassesEveryOptionInNameOrderThenTheProperties)
{
    StandInPackageManager standIn(Folder(QStringLiteral("pm")));
    InstallOperation install(QStringLiteral("3"), preAction, nullptr);
    FillAll(install, standIn);
    // Has to be attached before the start, or a report could be missed.
    TestSupport::OperationRun run(install);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Success});

    // Sorted by character: "--install-dir" comes before "--install-dir-id", and both come before
    // "--installer-cache", because the hyphen sorts before the letter e. A new option must go in
    // at its sorted place.
    const QStringList expected = QStringList{QStringLiteral("--action"), QStringLiteral("install")} +
                                 Common() +
                                 QStringList{QStringLiteral("--download-cache"),
                                             QStringLiteral("/var/cache/downloads"),
                                             QStringLiteral("--ignore-errors"),
                                             QStringLiteral("--install-dir"),
                                             QStringLiteral("/opt/studio"),
                                             QStringLiteral("--install-dir-id"),
                                             QStringLiteral("studio.root"),
                                             QStringLiteral("--installer-cache"),
                                             QStringLiteral("/var/cache/installer/bramo.studio.pkg,v=2.0"),
                                             QStringLiteral("--installer-id"),
                                             QStringLiteral("bramo.installer"),
                                             QStringLiteral("--instance"),
                                             QStringLiteral("second"),
                                             QStringLiteral("--log-dir"),
                                             LogFolder(),
                                             QStringLiteral("--package-id"),
                                             QStringLiteral("bramo.studio.pkg"),
                                             QStringLiteral("--package-ver"),
                                             QStringLiteral("2.0.1"),
                                             QStringLiteral("--product-id"),
                                             QStringLiteral("bramo.studio"),
                                             QStringLiteral("--product-lang"),
                                             QStringLiteral("en-us"),
                                             QStringLiteral("--product-ver"),
                                             QStringLiteral("2.0"),
                                             QStringLiteral("--session"),
                                             QStringLiteral("bramo.sessionmanifest.7")} +
                                 Properties();
    // Compares the arguments as the child received them. The log line below joins them with
    // spaces, so it could not show whether the path with a space was split.
    EXPECT_EQ(standIn.Arguments(), expected);
    EXPECT_TRUE(log.Contains(QStringLiteral("Installation of 'bramo.pkg'.")));
    EXPECT_TRUE(log.Contains(
        QStringLiteral("<InstallOperation> InstallOperation '3', launched '%1' with parameters '%2'")
            .arg(standIn.Path(), expected.join(QLatin1Char(' ')))));
    EXPECT_TRUE(log.Contains(QStringLiteral(
        "Property 'ArpSize' with value '10' is added to package manager command line arguments")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Install process finished with status 0 and exit code 0.")));
    // A run that succeeds must leave nothing for the user interface, whatever it writes to the
    // log.
    EXPECT_TRUE(Core::Log::GetUserInterfaceErrors().isEmpty());
}

TEST_F(UnifiedPackageOperationTest, RemoveRepairAndUnregisterPassOnlyTheirOptions)
{
    struct Case
    {
        const char* verb;
        // Builds the operation only when the script exists, because FillAll needs the script's
        // path and checksum.
        std::function<std::unique_ptr<UnifiedPackageOperationBase>(StandInPackageManager&)> make;
        bool ignoreErrors;
    };
    const QList<Case> cases{
        {"remove",
         [this](StandInPackageManager& standIn) {
             auto operation = std::make_unique<RemoveOperation>(QStringLiteral("4"), preAction, nullptr);
             FillAll(*operation, standIn);
             return std::unique_ptr<UnifiedPackageOperationBase>(std::move(operation));
         },
         true},
        {"repair",
         [this](StandInPackageManager& standIn) {
             auto operation = std::make_unique<RepairOperation>(QStringLiteral("5"), preAction, nullptr);
             FillAll(*operation, standIn);
             return std::unique_ptr<UnifiedPackageOperationBase>(std::move(operation));
         },
         true},
        // Made from a removal that ignores errors, as the sequence creator turns one into the other.
        {"unregister",
         [this](StandInPackageManager& standIn) {
             // This removal is gone as soon as the lambda returns, while the unregister made from
             // it runs later. So the unregister must own what it takes over.
             RemoveOperation removal(QStringLiteral("6"), preAction, nullptr);
             FillAll(removal, standIn);
             // Gives the removal a type that differs from "unknown", so that the check in the loop
             // can notice if it is taken over.
             removal.SetType(QStringLiteral("remove"));
             return std::unique_ptr<UnifiedPackageOperationBase>(
                 std::make_unique<UnregisterOperation>(removal));
         },
         false},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.verb);
        // A folder per verb keeps the record files apart.
        StandInPackageManager standIn(Folder(QString::fromLatin1(entry.verb)));
        std::unique_ptr<UnifiedPackageOperationBase> operation = entry.make(standIn);
        TestSupport::OperationRun run(*operation);
        EXPECT_EQ(run.Execute(), QList<Status>{Status::Success});
        QStringList expected =
            QStringList{QStringLiteral("--action"), QString::fromLatin1(entry.verb)} + Common();
        // By name this option belongs right here, between "--component-manifest" and "--instance".
        if (entry.ignoreErrors) {
            expected.append(QStringLiteral("--ignore-errors"));
        }
        // FillAll also set the package, the install folder, both caches and the installer id. None
        // of them may appear for these three verbs.
        EXPECT_EQ(standIn.Arguments(), expected + Identity() + Properties());
        // An unregister does not take over the removal's type.
        EXPECT_EQ(operation->GetType(), QStringLiteral("unknown"));
    }
}

TEST_F(UnifiedPackageOperationTest, EmptySettingsGiveOnlyTheVerbAndTheLogFolder)
{
    StandInPackageManager standIn(Folder(QStringLiteral("pm")));
    // Without a pre-operation action there are no properties, and a setting that was never made
    // must leave out its option as well, not pass it with an empty value.
    InstallOperation install(QStringLiteral("3"), nullptr, nullptr);
    install.SetPackageManagerPath(standIn.Path());
    install.SetPackageManagerChecksums(standIn.Checksums());
    TestSupport::OperationRun run(install);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Success});
    EXPECT_EQ(standIn.Arguments(), (QStringList{QStringLiteral("--action"), QStringLiteral("install"),
                                                QStringLiteral("--log-dir"), LogFolder()}));
}

// An option without its value would fail the package manager's command line before it does anything.
TEST_F(UnifiedPackageOperationTest, WithoutAMainLogNoLogFolderIsPassed)
{
    StandInPackageManager standIn(Folder(QStringLiteral("pm")));
    const QString logFile = Core::Log::GetLogFilePath(false);
    Core::Log::CloseLogFile(false);
    // Constructed while the log is closed and run after it is open again. That no folder is passed
    // shows that the operation asks for it in its constructor, so moving this line past the
    // reopening would change the result.
    InstallOperation install(QStringLiteral("3"), nullptr, nullptr);
    Core::Log::OpenLogFile(logFile, false, true);
    install.SetPackageManagerPath(standIn.Path());
    install.SetPackageManagerChecksums(standIn.Checksums());
    TestSupport::OperationRun run(install);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Success});
    EXPECT_EQ(standIn.Arguments(), (QStringList{QStringLiteral("--action"), QStringLiteral("install")}));
}

TEST_F(UnifiedPackageOperationTest, TheExitOfThePackageManagerBecomesTheStatusAndTheReason)
{
    struct Case
    {
        // A piece of shell that ends the script: an exit code, or a signal it sends to itself.
        const char* ending;
        Status status;
        const char* reason;
        bool restart;
    };
    // The reason is the name that belongs to the exit code. A code without a name, such as 77, is
    // given as its number, and an end by a signal counts as a crash whichever signal it was. Exit
    // 102 differs from 0 only in the restart it asks for.
    const QList<Case> cases{
        {"exit 0", Status::Success, "", false},
        {"exit 1", Status::Fail, "Error", false},
        {"exit 21", Status::Fail, "PackageManagerInstallUnitProcessingMalformedPackageError", false},
        // A unit asked for a restart and the package manager rolled the package back.
        {"exit 22", Status::Fail, "PackageManagerInstallUnitProcessingRebootRequiredError", false},
        // The package manager's own code for "done, the machine must restart to finish".
        {"exit 102", Status::Success, "", true},
        {"exit 77", Status::Fail, "77", false},
        {"kill -SEGV $$", Status::Fail, "PackageManagerCrashed", false},
        {"kill -KILL $$", Status::Fail, "PackageManagerCrashed", false},
    };
    int number = 0;
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.ending);
        Core::Log::ClearUserInterfaceErrors();
        // Needed between the rows: "exit 102" sets the mark, and the row after it expects that it
        // is not set.
        RestartRequirement::Clear();
        // Numbered folders, "1" for the first row, give each script a record file of its own.
        StandInPackageManager standIn(Folder(QString::number(++number)), entry.ending);
        InstallOperation install(QStringLiteral("3"), nullptr, nullptr);
        install.SetPackageManagerPath(standIn.Path());
        install.SetPackageManagerChecksums(standIn.Checksums());
        install.SetComponentManifest(node->GetManifest(), QStringLiteral("/pkgs/tool/manifest.json"));
        TestSupport::OperationRun run(install);
        EXPECT_EQ(run.Execute(), QList<Status>{entry.status});
        EXPECT_EQ(install.GetFailureReason(), QString::fromLatin1(entry.reason));
        EXPECT_EQ(install.IsRestartRequired(), entry.restart);
        // The restart is noted twice: at the operation, and in the mark for the whole process,
        // which outlives the operation.
        EXPECT_EQ(RestartRequirement::IsSet(), entry.restart);
        const QList<QString> errors = Core::Log::GetUserInterfaceErrors();
        if (entry.status == Status::Fail) {
            // Must be an ASSERT, since first() may not be called on an empty list.
            ASSERT_EQ(errors.size(), 1);
            // Id, name and version come from the node's manifest, and the last line is what the
            // script printed. So the output of the package manager reaches the user even though it
            // ended in failure.
            EXPECT_EQ(errors.first(),
                      QStringLiteral("Installation of component has failed.\nComponent id: "
                                     "bramo.pkg\nName: Tool\nVersion: 1.5.\nstand-in output\n"));
            EXPECT_TRUE(
                log.Contains(QStringLiteral("failureReason is %1 .").arg(QString::fromLatin1(entry.reason))));
        } else {
            EXPECT_TRUE(errors.isEmpty());
        }
    }
    // Comes from the row with exit 77: the missing name is logged, and the number then serves as
    // the reason.
    EXPECT_TRUE(log.Contains(QStringLiteral("Exception occurred during conversion of error code to string: "
                                            "'77' is missing in enum mapping table. "
                                            "Conversion to string is failed.")));
}

TEST_F(UnifiedPackageOperationTest, AFailingRemovalNamesItsVerbInTheUserInterfaceError)
{
    StandInPackageManager standIn(Folder(QStringLiteral("pm")), "exit 1");
    RemoveOperation removal(QStringLiteral("4"), nullptr, nullptr);
    removal.SetPackageManagerPath(standIn.Path());
    removal.SetPackageManagerChecksums(standIn.Checksums());
    // The path is empty, so it is the manifest object that supplies id, name and version for the
    // error text.
    removal.SetComponentManifest(node->GetManifest(), QString());
    TestSupport::OperationRun run(removal);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Fail});
    // Comparing the whole list shows that the failure is reported once. The text is laid out
    // differently from that of an install, with id, name and version on one line.
    EXPECT_EQ(Core::Log::GetUserInterfaceErrors(),
              QList<QString>{
                  QStringLiteral("Removal of component has failed.\nComponent id: bramo.pkg, name: Tool, "
                                 "version: 1.5.\nstand-in output\n")});
}

TEST_F(UnifiedPackageOperationTest, APackageManagerThatFailsItsChecksumIsNeverStarted)
{
    // The log keeps the text's two lines as two messages.
    const QString corrupted =
        QStringLiteral("Failed to validate integrity of package manager executable file %1, "
                       "checksum is incorrect or file is missing.");
    // Changed after its checksum was taken.
    StandInPackageManager tampered(Folder(QStringLiteral("tampered")));
    // Taken before the script is replaced, so it describes content that the file no longer has.
    const QList<DataModel::CheckSum> checksums = tampered.Checksums();
    // The replacement doesn't write to the record file. If it ran, WasStarted() would not notice,
    // so it leaves a file of its own, which is looked for after the loop.
    TestSupport::WriteScript(
        tampered.Path(), "echo replaced > '" + QFile::encodeName(Folder(QStringLiteral("replaced"))) + "'");
    // Nothing vouches for it.
    StandInPackageManager unlisted(Folder(QStringLiteral("unlisted")));
    const QList<std::pair<StandInPackageManager*, QList<DataModel::CheckSum>>> cases{{&tampered, checksums},
                                                                                     {&unlisted, {}}};
    for (const auto& [standIn, given] : cases) {
        InstallOperation install(QStringLiteral("3"), nullptr, nullptr);
        install.SetPackageManagerPath(standIn->Path());
        // An empty list for the second row: having no checksum to compare with counts as a
        // failure, not as nothing to check.
        install.SetPackageManagerChecksums(given);
        TestSupport::OperationRun run(install);
        EXPECT_EQ(run.Execute(), QList<Status>{Status::Fail});
        EXPECT_FALSE(standIn->WasStarted());
        EXPECT_TRUE(log.Contains(QStringLiteral("Mervik is missing or corrupted.")));
        // The log grows over both rows, and the path in this message ties it to the current one.
        EXPECT_TRUE(log.Contains(corrupted.arg(standIn->Path())));
    }
    EXPECT_FALSE(QFile::exists(Folder(QStringLiteral("replaced"))));

    InstallOperation missing(QStringLiteral("3"), nullptr, nullptr);
    // Even the folder is missing here. The operation must still report Fail in the usual way, or
    // whoever waits for its end would wait in vain.
    missing.SetPackageManagerPath(Folder(QStringLiteral("none/Mervik")));
    TestSupport::OperationRun run(missing);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Fail});
    EXPECT_TRUE(
        log.Contains(QStringLiteral("'%1' does not exist.").arg(Folder(QStringLiteral("none/Mervik")))));
}

TEST_F(UnifiedPackageOperationTest, ThePackageManagerRunsFromTheDescriptorItsChecksumWasTakenOver)
{
    // Not the path, which could name another file by the time the child starts.
    const QString seen = Folder(QStringLiteral("program.txt"));
    // In a shell script $0 is the name under which it was started, so the script itself tells
    // which path was used.
    StandInPackageManager standIn(Folder(QStringLiteral("pm")),
                                  "echo \"$0\" > '" + QFile::encodeName(seen) + "'");
    InstallOperation install(QStringLiteral("3"), nullptr, nullptr);
    install.SetPackageManagerPath(standIn.Path());
    install.SetPackageManagerChecksums(standIn.Checksums());
    TestSupport::OperationRun run(install);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Success});
    const QStringList lines = TestSupport::ReadLines(seen);
    ASSERT_EQ(lines.size(), 1);
    // Checks only the beginning, as the number of the descriptor can differ from run to run.
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("/proc/self/fd/"))) << lines.first().toStdString();
}

TEST_F(UnifiedPackageOperationTest, ASecondStartWhileThePackageManagerRunsIsSkipped)
{
    // Keeps the first process alive long enough for the second start to meet it.
    StandInPackageManager standIn(Folder(QStringLiteral("pm")), "sleep 1");
    RepairOperation repair(QStringLiteral("5"), nullptr, nullptr);
    repair.SetPackageManagerPath(standIn.Path());
    repair.SetPackageManagerChecksums(standIn.Checksums());
    TestSupport::OperationRun run(repair);
    // Called directly and not through run.Execute(), which would wait for the end and leave no
    // process to collide with.
    repair.Execute();
    // Takes back the mark that the operation was executed, so that the second call is turned away
    // because of the running process and not because of that mark.
    repair.SetExecuted(false);
    repair.Execute();
    EXPECT_TRUE(log.Contains(QStringLiteral("Operation is already started. Skip this run.")));
    ASSERT_TRUE(run.WaitForReports(1));
    // Waits longer than the script sleeps, 1.5 seconds against 1, so that a second process would
    // have had time to report.
    EXPECT_FALSE(run.WaitForReports(2, 1500));
    EXPECT_EQ(run.Reports(), QList<Status>{Status::Success});
    // The record shows the same from the child's side: one marker line, so one start.
    EXPECT_EQ(standIn.Runs().size(), 1);
}

TEST_F(UnifiedPackageOperationTest, InstallRollbackRemovesTheProductsPackageInTheRollbackSession)
{
    StandInPackageManager standIn(Folder(QStringLiteral("pm")));
    InstallOperation install(QStringLiteral("3"), preAction, std::make_unique<PostInstallAction>(node));
    FillAll(install, standIn);
    // The install runs in session 7 and its rollback in session 8, so the number in the recorded
    // arguments tells which one was used.
    install.SetRollbackSessionId(QStringLiteral("bramo.sessionmanifest.8"));
    TestSupport::OperationRun run(install);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Success});
    EXPECT_EQ(node->installState, ComponentData::Installed);

    // Returns the reports of the rollback alone, as the one from the install came before this
    // call.
    EXPECT_EQ(run.Rollback(), QList<Status>{Status::Success});
    // Arguments() gives the last run, which is the rollback's. It is a "remove" with the rollback
    // session, and it passes neither the package options nor "--ignore-errors", although the
    // install had both.
    EXPECT_EQ(standIn.Arguments(),
              (QStringList{QStringLiteral("--action"), QStringLiteral("remove"),
                           QStringLiteral("--component-manifest"), QStringLiteral("/pkgs/tool/manifest.json"),
                           QStringLiteral("--instance"), QStringLiteral("second"),
                           QStringLiteral("--log-dir"), LogFolder(), QStringLiteral("--product-id"),
                           QStringLiteral("bramo.studio"), QStringLiteral("--product-lang"),
                           QStringLiteral("en-us"), QStringLiteral("--product-ver"), QStringLiteral("2.0"),
                           QStringLiteral("--session"), QStringLiteral("bramo.sessionmanifest.8")} +
               Properties()));
    EXPECT_TRUE(log.Contains(QStringLiteral("Rolling back of '3'.")));
    // The removal inside the rollback is named after the product, put together from its id,
    // version and language.
    EXPECT_TRUE(
        log.Contains(QStringLiteral("<RemoveOperation> RemoveOperation 'bramo.studio,v=2.0,l=en-us'")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Rollback of install process finished with status 0.")));
    // The post action of the install is told about the rollback as well, and takes the state back.
    EXPECT_EQ(node->installState, ComponentData::NotInstalled);

    // With the rollback skipped nothing is started.
    install.SetSkipRollback(true);
    // A skipped rollback still reports, and as a success, so that whoever waits for it can go on.
    EXPECT_EQ(run.Rollback(), QList<Status>{Status::Success});
    // The two runs are the install and the first rollback.
    EXPECT_EQ(standIn.Runs().size(), 2);
}

TEST_F(UnifiedPackageOperationTest, AFailedRollbackRemovalIsTheRollbacksStatus)
{
    StandInPackageManager standIn(Folder(QStringLiteral("pm")), "exit 1");
    InstallOperation install(QStringLiteral("3"), nullptr, std::make_unique<PostInstallAction>(node));
    install.SetPackageManagerPath(standIn.Path());
    install.SetPackageManagerChecksums(standIn.Checksums());
    // Set by hand because the install is never executed here. The state must be Installed
    // beforehand, or the last check could not show that a failed rollback leaves it alone.
    node->installState = ComponentData::Installed;
    TestSupport::OperationRun run(install);
    EXPECT_EQ(run.Rollback(), QList<Status>{Status::Fail});
    EXPECT_EQ(node->installState, ComponentData::Installed);
}

TEST_F(UnifiedPackageOperationTest, TheProxyEnvironmentReachesOnlyTheFirstInstallStart)
{
    const QString seen = Folder(QStringLiteral("proxy.txt"));
    // Appends and does not overwrite, so that both starts leave a line, in their order.
    StandInPackageManager standIn(Folder(QStringLiteral("pm")),
                                  "echo \"proxy=$http_proxy\" >> '" + QFile::encodeName(seen) + "'");
    // The operation is given only the address, so the proxy is declared before it and destroyed
    // after it.
    FixedProxy proxy;
    InstallOperation install(QStringLiteral("3"), nullptr, nullptr);
    install.SetPackageManagerPath(standIn.Path());
    install.SetPackageManagerChecksums(standIn.Checksums());
    install.SetProxy(&proxy);
    TestSupport::OperationRun run(install);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Success});
    // Clears the executed mark so that the same operation can be started again.
    install.SetExecuted(false);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Success});
    // The second line has no value: the proxy environment served one start and was not used again
    // for the next.
    EXPECT_EQ(TestSupport::ReadLines(seen),
              (QStringList{QStringLiteral("proxy=http://127.0.0.1:3128"), QStringLiteral("proxy=")}));
}

TEST_F(UnifiedPackageOperationTest, GroupsNumberTheirOperationsForTheProgressText)
{
    // The group is a shared counter. Each operation that joins raises it by one and takes the new
    // value as its index, here 1 and then 2.
    auto group = std::make_shared<int>(0);
    InstallOperation first(QStringLiteral("3"), nullptr, nullptr);
    InstallOperation second(QStringLiteral("4"), nullptr, nullptr);
    for (InstallOperation* operation : {&first, &second}) {
        operation->SetComponentManifest(node->GetManifest(), QString());
        operation->SetGroup(group);
    }
    // A second group is refused with a log message, and the operation keeps the index it has.
    first.SetGroup(std::make_shared<int>(0));
    EXPECT_TRUE(log.Contains(QStringLiteral("Group for current operation is already set.")));
    EXPECT_EQ(first.GetIndex(), 1);
    EXPECT_EQ(second.GetIndex(), 2);
    // The total is read from the shared counter when the text is asked for. The first operation
    // joined when the counter stood at 1 and still says "1 of 2".
    EXPECT_EQ(first.GetProgressInfo()->GetText(), QStringLiteral("Installing 1 of 2: Tool"));
    first.SetObjectId(QStringLiteral("bramo.pkg,v=1.5"));
    // With an object id set the name uses that; without one it falls back to the operation's own
    // id, as in "Remove 5" below.
    EXPECT_EQ(first.GetName(), QStringLiteral("Install bramo.pkg,v=1.5"));

    const RemoveOperation ungrouped(QStringLiteral("5"), nullptr, nullptr);
    // Without a group there are no numbers, and without a manifest there is no title, so the bare
    // verb is left.
    EXPECT_EQ(ungrouped.GetProgressInfo()->GetText(), QStringLiteral("Removing"));
    EXPECT_EQ(ungrouped.GetName(), QStringLiteral("Remove 5"));
}

TEST_F(UnifiedPackageOperationTest, ActionsThatThrowNeverChangeWhatIsReportedTwice)
{
    StandInPackageManager standIn(Folder(QStringLiteral("pm")));
    // Its exception must not turn the finished install into a failure, nor cause a second report.
    // Execute() waits long enough for one to show.
    InstallOperation install(QStringLiteral("3"), nullptr, std::make_unique<ThrowingPostAction>());
    install.SetPackageManagerPath(standIn.Path());
    install.SetPackageManagerChecksums(standIn.Checksums());
    TestSupport::OperationRun run(install);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Success});
    EXPECT_TRUE(log.Contains(QStringLiteral("Exception occured during execution of post action: 'boom'")));

    // A pre-operation action that throws fails the step before anything starts.
    StandInPackageManager unused(Folder(QStringLiteral("unused")));
    // The operation above was given no pre-operation action, so the switch affects the repair
    // alone.
    preAction->fail = true;
    RepairOperation repair(QStringLiteral("5"), preAction, nullptr);
    repair.SetPackageManagerPath(unused.Path());
    repair.SetPackageManagerChecksums(unused.Checksums());
    TestSupport::OperationRun failing(repair);
    // The exception becomes one report of Fail and does not leave Execute().
    EXPECT_EQ(failing.Execute(), QList<Status>{Status::Fail});
    EXPECT_FALSE(unused.WasStarted());
}

TEST_F(UnifiedPackageOperationTest, UnregisterTakesOverTheRemovalsPostAction)
{
    StandInPackageManager standIn(Folder(QStringLiteral("pm")));
    node->installState = ComponentData::Installed;
    // An install action on a removal looks odd but is of use: it marks the node Installed, which a
    // removal's own action would not do, so its effect shows who ran it.
    RemoveOperation removal(QStringLiteral("6"), preAction, std::make_unique<PostInstallAction>(node));
    FillAll(removal, standIn);
    removal.SetCanExecute(true);
    removal.SetSkipRollback(true);
    removal.SetObjectId(QStringLiteral("bramo.pkg,v=1.5"));
    // Takes the post action out of the removal and copies the rest of its settings. The removal
    // can still run afterwards, but it has no post action any more.
    UnregisterOperation unregister(removal);
    EXPECT_EQ(unregister.GetId(), QStringLiteral("6"));
    EXPECT_EQ(unregister.GetObjectId(), QStringLiteral("bramo.pkg,v=1.5"));
    EXPECT_TRUE(unregister.CanExecute());
    EXPECT_TRUE(unregister.IsRollbackSkipped());

    // The removal no longer marks anything.
    TestSupport::OperationRun removed(removal);
    EXPECT_EQ(removed.Execute(), QList<Status>{Status::Success});
    EXPECT_EQ(node->installState, ComponentData::Installed);
    // Set back, so that the Installed found at the end can only come from the action that was
    // taken over.
    node->installState = ComponentData::NotInstalled;
    TestSupport::OperationRun run(unregister);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Success});
    EXPECT_EQ(node->installState, ComponentData::Installed);
}

} // namespace
} // namespace BramoInstaller::InstallClient::Operations
