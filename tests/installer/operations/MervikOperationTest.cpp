/*
 * Runs the install, complete, remove and state update operations against a real Mervik program on
 * a test machine, with a sample repository that a shell script builds for each test. Fill gives an
 * operation the program, its checksums, the session, the product and the manifest, and Install
 * adds what an installation needs on top. The tests then judge the outcome from outside: the files
 * on disk, the owners that Mervik recorded, its log and the failure reason. The demo keys are
 * shared by the whole suite and must exist before the first repository is built.
 */
#include "OperationRun.h"

#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/utils/FileChecksum.h"
#include "installer/operations/CompleteOperation.h"
#include "installer/operations/InstallOperation.h"
#include "installer/operations/PostInstallAction.h"
#include "installer/operations/RemoveOperation.h"
#include "installer/operations/UpdatePackageStateOperation.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MervikMachine.h"
#include "tests/support/NewestLog.h"
#include "tests/support/StudioPackage.h"
#include "tests/support/TestCheckSum.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace BramoInstaller::InstallClient::Operations {
namespace {

using Status = OperationCompletionStatus;

// Serves as the package id and also as the name of its folder and zip file in the repository, so
// the paths below are built from it.
const QString Hello = QStringLiteral("bramo.sample.hello");

// The package operations against the built Mervik, installed as a product ships it, over the sample
// repository that the main job uses.
class MervikOperationTest : public ::testing::Test
{
protected:
    // One demo root for every test: making its keys is the slow part of the repository.
    static void SetUpTestSuite() { authority = std::make_unique<QTemporaryDir>(); }
    // Resetting the pointer deletes the folder with the keys as soon as the suite ends, instead of
    // leaving that to static destruction.
    static void TearDownTestSuite() { authority.reset(); }

    // A failed ASSERT here keeps GoogleTest from running the test body, so the tests can rely on a
    // ready machine and a complete repository.
    void SetUp() override
    {
        // Has to come before the script runs. The machine is new for each test, while this folder
        // belongs to the suite, which is how the keys get reused.
        mervik.Machine().Environment().Set("BRAMO_SAMPLE_CA_DIR",
                                           QFile::encodeName(authority->filePath("ca")));
        ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString();
        ASSERT_TRUE(log.IsOpen());
        // The script takes the target folder of the repository first and the root of the test
        // machine second.
        const TestSupport::ProcessResult made = TestSupport::RunProcess(
            QStringLiteral("bash"), {QStringLiteral(BRAMO_TEST_SOURCE_DIR "/../scripts/make-sample-repo.sh"),
                                     Path(QStringLiteral("repo")), mervik.Machine().Root()});
        ASSERT_EQ(made.exitCode, 0) << made.standardError.toStdString();
    }

    QString Path(const QString& relative) { return mervik.Machine().Path(relative); }
    // For the sample this gives repo/packages/bramo.sample.hello/manifest.json under the machine's
    // root.
    QString Manifest() { return Path(QStringLiteral("repo/packages/%1/manifest.json").arg(Hello)); }
    QString Program() const { return mervik.ProgramFolder() + QStringLiteral("/Mervik"); }
    // Hashes the program as it is on disk at the moment of the call. A list taken before the file
    // changes therefore no longer matches it, while one taken afterwards does.
    QList<DataModel::CheckSum> Checksums() const
    {
        return {
            TestSupport::MakeCheckSum(Core::ChecksumAlgorithm::sha256,
                                      Core::Utils::CalculateFileHash(Program(), QCryptographicHash::Sha256))};
    }

    // A template, so that the install and the remove operation can share it; a type needs just the
    // five setters called here.
    template <typename Operation> void Fill(Operation& operation)
    {
        operation.SetPackageManagerPath(Program());
        operation.SetPackageManagerChecksums(Checksums());
        operation.SetSessionId(QStringLiteral("bramo.sessionmanifest.1"));
        operation.SetProduct(QStringLiteral("bramo.sample"), Core::Version(QStringLiteral("1.0")), QString());
        // No manifest object is handed over, only the path to its file.
        operation.SetComponentManifest(nullptr, Manifest());
    }
    // The operation is returned ready to run but not started, so a test can still replace a
    // setting, as the one with the tampered program does with the checksums.
    std::unique_ptr<InstallOperation> Install()
    {
        auto install = std::make_unique<InstallOperation>(QStringLiteral("1"), nullptr, nullptr);
        Fill(*install);
        install->SetPackage(QStringLiteral("bramo.sample,v=1.0"), Hello,
                            Core::Version(QStringLiteral("1.0")));
        install->SetInstallDir(Path(QStringLiteral("opt/hello")), QStringLiteral("hello"));
        // The rollback runs under a session id of its own, distinct from the one that Fill sets
        // for the installation.
        install->SetRollbackSessionId(QStringLiteral("bramo.sessionmanifest.2"));
        return install;
    }

    // Static because SetUpTestSuite runs before any fixture object exists.
    static std::unique_ptr<QTemporaryDir> authority;
    TestSupport::MervikMachine mervik;
    TestSupport::LogCapture log;
};

std::unique_ptr<QTemporaryDir> MervikOperationTest::authority;

// Walks one package through its whole life in order: the completion and the removal work on what
// the installation left behind.
TEST_F(MervikOperationTest, InstallCompleteAndRemoveTheSamplePackage)
{
    const std::unique_ptr<InstallOperation> install = Install();
    TestSupport::OperationRun installed(*install);
    // ASSERT, since every later step needs the installed package.
    ASSERT_EQ(installed.Execute(), QList<Status>{Status::Success})
        << install->GetFailureReason().toStdString();
    // Starting the installed program proves more than its presence: it must be executable and
    // receive its argument, which comes back in the greeting.
    const TestSupport::ProcessResult hello =
        TestSupport::RunProcess(Path(QStringLiteral("opt/hello/bin/hello")), {QStringLiteral("installer")});
    EXPECT_EQ(hello.standardOutput, "Hello from the Bramo sample, installer!\n");
    // An owner entry joins package and product with a bar, here bramo.sample.hello|bramo.sample.
    EXPECT_EQ(mervik.Owners(), QStringList{Hello + QStringLiteral("|bramo.sample")});
    // Mervik kept its log and the session manifest in the operation's log folder.
    const QString logFolder = install->GetLogFolder();
    // The file name is the session id from Fill followed by a version, so it changes if that id
    // does.
    EXPECT_TRUE(QFileInfo::exists(logFolder + QStringLiteral("/bramo.sessionmanifest.1,v=1.0.json")));
    // Its log names the program it runs as, not the descriptor it was started from.
    EXPECT_TRUE(TestSupport::NewestLogText(logFolder, QStringLiteral("pm."))
                    .contains(Program() + QStringLiteral(" is run with arguments: --action install ")));

    CompleteOperation complete(QStringLiteral("complete.operation.bramo.sessionmanifest.1"),
                               QStringLiteral("Finalizing"), false, true, true);
    // The same session id as the installation used, so that the completion belongs to that
    // session.
    complete.SetSessionId(QStringLiteral("bramo.sessionmanifest.1"));
    complete.SetPackageManagerPath(Program());
    complete.SetPackageManagerChecksums(Checksums());
    TestSupport::OperationRun completed(complete);
    EXPECT_EQ(completed.Execute(), QList<Status>{Status::Success})
        << complete.GetFailureReason().toStdString();

    // Gets neither a package name nor an install folder. What Fill provides has to be enough to
    // find and delete the files under opt/hello.
    RemoveOperation removal(QStringLiteral("2"), nullptr, nullptr);
    Fill(removal);
    TestSupport::OperationRun removed(removal);
    EXPECT_EQ(removed.Execute(), QList<Status>{Status::Success}) << removal.GetFailureReason().toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("opt/hello/bin/hello"))));
    EXPECT_TRUE(mervik.Owners().isEmpty());
}

TEST_F(MervikOperationTest, AnInstalledPackageIsMarkedAndItsProductsStateFileWritten)
{
    // A product package whose graph the run updates; its root stands for the sample package.
    TestSupport::StudioPackage studio(mervik.Machine(), mervik.Authority());
    ASSERT_TRUE(studio.IsValid());
    // The order of the next steps matters: the content is loaded before the first package is taken
    // from it, and the graph is loaded before its root is read.
    Package package(studio.ManifestPath(), std::make_shared<MetaVariables::MetaVariablesManager>());
    package.LoadContent();
    Product product(&package, package.GetPackages().front().get());
    ASSERT_EQ(product.LoadGraph(), Core::ReturnCode::Success);
    ComponentNode* root = product.GetGraph()->root;
    // Fixes the starting point, so that the Installed state found later can be put down to the
    // action that runs with the operation.
    ASSERT_EQ(root->installState, ComponentData::NotInstalled);

    // The operation owns the action, but the action is given a plain pointer to the root. The
    // product is declared earlier and so outlives the operation. Install() is not used here
    // because it passes no action.
    auto install = std::make_unique<InstallOperation>(QStringLiteral("1"), nullptr,
                                                      std::make_unique<PostInstallAction>(root));
    Fill(*install);
    install->SetPackage(QStringLiteral("bramo.sample,v=1.0"), Hello, Core::Version(QStringLiteral("1.0")));
    install->SetInstallDir(Path(QStringLiteral("opt/hello")), QStringLiteral("hello"));
    TestSupport::OperationRun installed(*install);
    ASSERT_EQ(installed.Execute(), QList<Status>{Status::Success});
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("opt/hello/bin/hello"))));
    EXPECT_EQ(root->installState, ComponentData::Installed);

    const QString state = Path(QStringLiteral("var/cache/bramo/state.json"));
    // Built after the installation, because the state file is expected to record the root as
    // Installed.
    UpdatePackageStateOperation update(QStringLiteral("update_state.operation.1"),
                                       QStringLiteral("Updating package state..."), root, &package, true);
    update.SetStateManifestPath(state);
    TestSupport::OperationRun updated(update);
    EXPECT_EQ(updated.Execute(), QList<Status>{Status::Success});
    QFile file(state);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("\"type\": \"statemanifest\"")) << text.left(300).toStdString();
    // The match spans a line break and twelve spaces, so it depends on the order of the two keys
    // and on the indentation of the written JSON, not just on the values.
    EXPECT_TRUE(text.contains("\"type\": \"product\",\n            \"installState\": \"Installed\""))
        << text.toStdString();
}

// The file must be present before the rollback; otherwise its absence afterwards would prove
// nothing.
TEST_F(MervikOperationTest, RollingAnInstallBackRemovesWhatItInstalled)
{
    const std::unique_ptr<InstallOperation> install = Install();
    TestSupport::OperationRun run(*install);
    ASSERT_EQ(run.Execute(), QList<Status>{Status::Success});
    ASSERT_TRUE(QFileInfo::exists(Path(QStringLiteral("opt/hello/bin/hello"))));
    EXPECT_EQ(run.Rollback(), QList<Status>{Status::Success});
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("opt/hello/bin/hello"))));
    EXPECT_TRUE(mervik.Owners().isEmpty());
}

TEST_F(MervikOperationTest, ABrokenPackageFailsWithMerviksCodeAndOutput)
{
    // The payload no longer matches the signed manifest.
    QFile payload(Path(QStringLiteral("repo/packages/%1/%1.zip").arg(Hello)));
    // Appending four bytes leaves the beginning of the zip file as it was but changes its size and
    // hash. It is closed before the run so that the bytes are on disk when Mervik reads it.
    ASSERT_TRUE(payload.open(QIODevice::Append));
    payload.write("tail");
    payload.close();
    // The error list is static and may hold entries from earlier tests, which would spoil the
    // count of one below.
    Core::Log::ClearUserInterfaceErrors();
    const std::unique_ptr<InstallOperation> install = Install();
    TestSupport::OperationRun run(*install);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Fail});
    // The reason is the name of Mervik's own error, while the user interface gets a sentence of
    // its own.
    EXPECT_EQ(install->GetFailureReason(), QStringLiteral("PackageManagerPayloadValidationError"));
    // ASSERT because first() below must not be called on an empty list.
    ASSERT_EQ(Core::Log::GetUserInterfaceErrors().size(), 1);
    EXPECT_TRUE(Core::Log::GetUserInterfaceErrors().first().startsWith(
        QStringLiteral("Installation of component has failed.")));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("opt/hello/bin/hello"))));
}

TEST_F(MervikOperationTest, ATamperedMervikIsNeverStarted)
{
    // Taken before the program is changed. Install() calls Fill, which hashes the changed file and
    // would give a matching list, so this one is set again afterwards.
    const QList<DataModel::CheckSum> checksums = Checksums();
    QFile program(Program());
    ASSERT_TRUE(program.open(QIODevice::Append));
    program.write("x");
    program.close();
    const std::unique_ptr<InstallOperation> install = Install();
    install->SetPackageManagerChecksums(checksums);
    TestSupport::OperationRun run(*install);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Fail});
    EXPECT_TRUE(log.Contains(QStringLiteral("Mervik is missing or corrupted.")));
    // Even the install folder must be missing, not just the program in it: the check comes before
    // any work on the package.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("opt/hello"))));
    // A Mervik that ran would have made its database.
    EXPECT_FALSE(QFileInfo::exists(mervik.DatabasePath()));
}

} // namespace
} // namespace BramoInstaller::InstallClient::Operations
