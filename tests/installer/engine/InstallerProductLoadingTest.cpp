// Product loading over a machine with the real Mervik and its cache database: the installer cache, a
// package folder of the command line, reloading, and the active product's graph built and marked in the
// background.

#include "EngineMachine.h"

#include "core/constants/NameConstants.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/statistics/StatisticsFields.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StudioPackage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <optional>

using namespace BramoInstaller;
using namespace BramoInstaller::InstallClient;
using TestSupport::LogCapture;
using TestSupport::StudioPackage;

namespace {

// Both tests that expect it compare it as one whole entry of the error list, so the line break
// inside it is part of the match and must not be split into two entries.
const QString failedToLoadPackage =
    QStringLiteral("Failed to load package.\nTry to download full installer package from remote source again "
                   "and re-start installation.");

// Google Test builds a new fixture object for each test, so each one works on its own machine
// member. What does outlive a test is state reached through static calls, and that has to be reset
// by hand in SetUp.
class InstallerProductLoadingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use the
        // machine without checking it again.
        ASSERT_TRUE(machine.IsReady()) << machine.GetError().toStdString();
        // The error list is reached through a static call and so is not tied to one engine.
        // Without this, entries from an earlier test would break the comparison with an empty list
        // in the compiled QML test.
        Core::Log::ClearUserInterfaceErrors();
    }

    // Keeps the engine's order and any duplicates, so comparing the result with a list of one id
    // also proves that the product is not listed twice.
    static QStringList ProductIds(Installer& engine)
    {
        QStringList ids;
        for (const ProductListItem& item : engine.GetProducts()) {
            ids.append(item.id);
        }
        return ids;
    }

    // The result must be compared with a filled optional, as in std::optional<bool>(false): an
    // empty one equals neither true nor false, so a load that gave no answer cannot pass for one
    // that answered false.
    static std::optional<bool> LoadAndWait(Installer& engine)
    {
        return TestSupport::EngineMachine::LoadActiveProduct(engine);
    }

    // Passes the engine's return code through unchanged; the callers take 0 as success and assert
    // it before they go on.
    int ActivateStudio(Installer& engine, Core::InstallMode mode)
    {
        return engine.SetActiveProduct(StudioPackage::ProductId(), StudioPackage::ProductVersion(),
                                       StudioPackage::ProductLanguage(), mode);
    }

    TestSupport::EngineMachine machine;
};

} // namespace

TEST_F(InstallerProductLoadingTest, ABadlySignedPackageInTheCacheIsReportedAndTheGoodOneLoads)
{
    // Both packages lie in the cache before the single load below, so the test shows that a
    // failure in one folder does not end the loading of the others.
    machine.AddBadlySignedPackageToCache(QStringLiteral("bad"));
    machine.AddStudioToCache(QStringLiteral("good"));
    auto engine = machine.Create();
    ASSERT_TRUE(engine);
    LogCapture log;
    engine->LoadInstallerCache();

    EXPECT_EQ(ProductIds(*engine), QStringList{StudioPackage::ProductId()});
    EXPECT_EQ(engine->GetPackagesPool().GetCount(), 1);
    // One failed package has to leave two entries here, the general advice and the signature's own
    // text, while a third wording that would only say the same again must be absent.
    const QStringList errors = engine->GetUserInterfaceErrors();
    EXPECT_TRUE(errors.contains(failedToLoadPackage)) << errors.join('\n').toStdString();
    // The signature's own text says what failed; the loader's exception does not repeat it.
    EXPECT_FALSE(
        errors.contains(QStringLiteral("Invalid signature of package manifest '%1/bad/packagemanifest.json'")
                            .arg(machine.PackageCache())))
        << errors.join('\n').toStdString();
    EXPECT_TRUE(
        errors.contains(QStringLiteral("Signature verification failed.\nFailed to validate signature of "
                                       "file %1/bad/packagemanifest.json.")
                            .arg(machine.PackageCache())))
        << errors.join('\n').toStdString();
    EXPECT_TRUE(log.Contains(
        QStringLiteral("Found installer cache directory, load packages '%1'").arg(machine.PackageCache())));
}

// The window keeps its compiled QML in the installer's own cache, beside the packages and not as one.
TEST_F(InstallerProductLoadingTest, TheCompiledQmlInTheCacheIsNoPackage)
{
    machine.AddStudioToCache(QStringLiteral("good"));
    auto engine = machine.Create();
    ASSERT_TRUE(engine);
    // The path lies directly inside the package cache, so loading the cache comes across this
    // folder among the package folders and has to leave it out.
    const QString qmlCache = engine->GetQmlCacheLocation();
    EXPECT_EQ(qmlCache, QDir(machine.PackageCache()).filePath(QStringLiteral("qmlcache")));
    ASSERT_TRUE(QDir().mkpath(qmlCache));
    // Opening for writing and closing again leaves an empty file, which is enough: the folder has
    // content but no package manifest.
    QFile compiled(qmlCache + QStringLiteral("/0123abcd.qmlc"));
    ASSERT_TRUE(compiled.open(QIODevice::WriteOnly));
    compiled.close();

    LogCapture log;
    engine->LoadInstallerCache();
    EXPECT_EQ(ProductIds(*engine), QStringList{StudioPackage::ProductId()});
    EXPECT_EQ(engine->GetPackagesPool().GetCount(), 1);
    EXPECT_EQ(engine->GetUserInterfaceErrors(), QStringList{});
    // This is the text that LoadPackage gives for a folder without a manifest. Its absence shows
    // that the folder was passed over and not tried as a package whose failure was then swallowed.
    EXPECT_FALSE(log.Contains(QStringLiteral("No package manifest found '%1'").arg(qmlCache)));
}

TEST_F(InstallerProductLoadingTest, AnEmptyOrMissingCacheLoadsNothing)
{
    auto engine = machine.Create();
    ASSERT_TRUE(engine);
    // The existing but empty folder has to come first, because the second pass deletes it and
    // nothing here creates it again. Both cases must give the same message and no products.
    for (const bool exists : {true, false}) {
        if (!exists) {
            ASSERT_TRUE(QDir(machine.PackageCache()).removeRecursively());
        }
        LogCapture log;
        engine->LoadInstallerCache();
        EXPECT_TRUE(log.Contains(QStringLiteral("Installer cache directory is not exist or empty")))
            << exists;
        EXPECT_TRUE(engine->GetProducts().isEmpty());
    }
}

TEST_F(InstallerProductLoadingTest, APackageLoadedTwiceIsKeptOnceAndAFailureKeepsTheLoadedPath)
{
    // The package stays in a folder of its own and is not added to the cache. The reload at the
    // end relies on that, as it expects the message about an empty cache.
    const StudioPackage studio(machine.Machine(), machine.Authority());
    ASSERT_TRUE(studio.IsValid());
    auto engine = machine.Create();
    ASSERT_TRUE(engine);
    engine->LoadPackage(studio.Directory());
    // The pointer is kept across the second load and read after it, so that load must leave the
    // product object already in the pool in place and not replace it with a new one.
    Product* first = engine->GetProductsPool().Find(StudioPackage::ProductId(),
                                                    Core::Version(StudioPackage::ProductVersion()),
                                                    StudioPackage::ProductLanguage());
    ASSERT_NE(first, nullptr);
    engine->LoadPackage(studio.Directory());
    EXPECT_EQ(engine->GetPackagesPool().GetCount(), 1);
    EXPECT_EQ(engine->GetProductsPool().GetCount(), 1);
    EXPECT_FALSE(first->IsInstalled());

    const QString empty = machine.Path(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(empty));
    try {
        // The next line is reached only if nothing was thrown, so a load that wrongly succeeds
        // fails the test instead of skipping the check of the message.
        engine->LoadPackage(empty);
        ADD_FAILURE() << "an empty folder loaded";
    } catch (const Core::CoreException& failure) {
        EXPECT_EQ(failure.GetMessage(), QStringLiteral("No package manifest found '%1'").arg(empty));
    }
    // The failure page names the folder that failed before it says what to do.
    EXPECT_EQ(
        engine->GetUserInterfaceErrors().mid(engine->GetUserInterfaceErrors().size() - 2),
        (QStringList{QStringLiteral("No package manifest found '%1'").arg(empty), failedToLoadPackage}));

    // The reload loads the package of the command line again (the one that loaded, not the failed one).
    int productChanges = 0;
    int installedChanges = 0;
    // Connected before the product is activated, so the count of two covers both the activation
    // and the reload that drops the active product again. The installed products are announced
    // once over the same steps.
    QObject::connect(engine.get(), &IInstaller::currentProductChanged, [&] { ++productChanges; });
    QObject::connect(engine.get(), &IInstaller::installedProductsChanged, [&] { ++installedChanges; });
    ASSERT_EQ(ActivateStudio(*engine, Core::InstallMode::Install), 0);
    LogCapture log;
    engine->ReloadPackages();
    EXPECT_FALSE(engine->HasActiveProduct());
    EXPECT_EQ(engine->GetInstallMode(), Core::InstallMode::None);
    EXPECT_EQ(ProductIds(*engine), QStringList{StudioPackage::ProductId()});
    EXPECT_EQ(productChanges, 2);
    EXPECT_EQ(installedChanges, 1);
    const QStringList messages = log.Messages();
    // indexOf gives -1 for a missing line, so the first check below is needed as well: with -1 for
    // this one and 0 for the cache line, the comparison of the two alone would pass. Together they
    // prove that the package folder is loaded before the cache.
    const qsizetype loading =
        messages.indexOf(QStringLiteral("Loading package from '%1'").arg(studio.Directory()));
    const qsizetype cache =
        messages.indexOf(QStringLiteral("Installer cache directory is not exist or empty"));
    EXPECT_GE(loading, 0);
    EXPECT_GT(cache, loading);
}

TEST_F(InstallerProductLoadingTest, LoadingWithoutAnActiveProductCompletesWithFalse)
{
    auto engine = machine.Create();
    ASSERT_TRUE(engine);
    LogCapture log;
    // The load has to finish with an answer even when there is nothing to build, since a caller
    // that waits for the completion would otherwise hang until its limit.
    EXPECT_EQ(LoadAndWait(*engine), std::optional<bool>(false));
    EXPECT_TRUE(log.Contains(QStringLiteral("Cannot create graph for active product.")));
}

TEST_F(InstallerProductLoadingTest, TheActiveProductIsBuiltAndGivenItsDefaultSelection)
{
    machine.AddStudioToCache(QStringLiteral("studio"));
    auto engine = machine.Create();
    ASSERT_TRUE(engine);
    engine->LoadInstallerCache();
    ASSERT_EQ(ActivateStudio(*engine, Core::InstallMode::Install), 0);
    QList<DataModel::PreRequisiteSequence> checked;
    // Connected before the load so that no report is missed. The list is later compared as a
    // whole, which requires exactly one report, with the sequence AfterLoading.
    QObject::connect(engine.get(), &IInstaller::PrerequisitesChecked,
                     [&](DataModel::PreRequisiteSequence sequence) { checked.append(sequence); });
    // The field is given a value that the load does not write, so the \"1\" expected below must
    // come from this load and not from an earlier test in the same process.
    Core::Stat::RegField(qMakePair(QStringLiteral("defaultSelection"), QStringLiteral("unset")));

    LogCapture log;
    // On failure the captured error lines are printed, because the answer alone does not tell
    // which step of the background work went wrong.
    EXPECT_EQ(LoadAndWait(*engine), std::optional<bool>(true))
        << log.LeveledMessages().filter("ERROR").join('\n').toStdString();
    Product* product = engine->GetProductsPool().Find(StudioPackage::ProductId(),
                                                      Core::Version(StudioPackage::ProductVersion()),
                                                      StudioPackage::ProductLanguage());
    ASSERT_NE(product, nullptr);
    ASSERT_NE(product->GetGraph(), nullptr);
    EXPECT_EQ(product->GetGraph()->root->selectionState, ComponentNode::Selected);
    EXPECT_EQ(checked, QList<DataModel::PreRequisiteSequence>{DataModel::PreRequisiteSequence::AfterLoading});
    EXPECT_EQ(Core::Stat::FieldsSnapshot().value(QStringLiteral("defaultSelection")), QStringLiteral("1"));
    // The studio package carries a download configuration, which the install mode follows.
    EXPECT_EQ(Core::Stat::FieldsSnapshot().value(QStringLiteral("downloadConfig")), QStringLiteral("1"));
    // The test sets no location itself, so a filled one must come from activating or loading the
    // product.
    EXPECT_FALSE(engine->GetInstallationLocation().isEmpty());
}
