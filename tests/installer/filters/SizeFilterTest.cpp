/*
 * Checks how SizeFilter adds up download and installation sizes over a product graph and how it
 * spreads them over the folders that receive the files. Small helpers compose manifest members
 * with chosen sizes; a test builds the graph, sets selection, installed states and folders, and
 * runs the filter. Execute fills the sums in the nodes and the graph, in plain bytes.
 * CalculateDirectorySizes also returns a map from folder to needed space, in which each file is
 * rounded up to whole blocks of its volume, so the two kinds of expectation differ on purpose.
 * Real files are written where their presence changes a size.
 */
#include "installer/filters/SizeFilter.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/manifest/PackageManifest.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProductGraphFixture.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

using namespace BramoInstaller;
using Core::InstallMode;
using InstallClient::ComponentData;
using InstallClient::ComponentNode;
using InstallClient::SizeFilter;
using TestSupport::ComponentFolders;

namespace {

// The 1 is made a qint64 before the shift, so multiples such as 6 * GiB are computed in 64 bits
// too.
constexpr qint64 GiB = qint64{1} << 30;

// Returns bare JSON members without surrounding braces, so that callers can append further
// members. The payloads key is left out entirely when no payloads are given.
QString Sizes(qint64 installDir, const QString& payloads = {})
{
    QString members = QStringLiteral(R"("installSize":{"installDir":%1})").arg(installDir);
    if (!payloads.isEmpty()) {
        members += QStringLiteral(R"(,"payloads":[%1])").arg(payloads);
    }
    return members;
}

// Gives one JSON object; callers join several with commas. The cache flag marks a payload that is
// also to be kept in a cache, which adds to the installation size in the tests below.
QString Payload(const QString& fileName, qint64 size, bool cache = false)
{
    return QStringLiteral(R"({"fileName":"%1","size":%2,"cache":%3})")
        .arg(fileName)
        .arg(size)
        .arg(cache ? "true" : "false");
}

// Joins with a comma, so members must not be empty; the callers pass at least an installSize.
QString WithDependencies(const QString& members, const QStringList& required)
{
    QStringList entries;
    for (const QString& id : required) {
        entries.append(ComponentFolders::Dependency(id, "[1.0]", "required"));
    }
    return members + "," + ComponentFolders::Dependencies(entries);
}

class SizeFilterTest : public ::testing::Test
{
protected:
    ComponentNode* Add(const QString& id, qint64 installDir, const QStringList& required = {},
                       const QString& payloads = {})
    {
        return product.Add(id, "1.0", WithDependencies(Sizes(installDir, payloads), required));
    }
    ComponentNode* AddProduct(qint64 installDir, const QStringList& required)
    {
        return product.AddProduct("product", WithDependencies(Sizes(installDir), required));
    }
    void SelectAll()
    {
        product.pool.ForEach([](ComponentNode* node) { node->selectionState = ComponentData::Selected; });
    }
    // All nodes share one target folder, so their charges meet under a single key of the directory
    // map. Must run after Build, when the nodes have their variables.
    void SetInstallDirs()
    {
        product.pool.ForEach([this](ComponentNode* node) {
            node->metaVariables->SetValue("InstallDir", QDir(product.Directory()).filePath("target"));
        });
    }
    SizeFilter Filter(InstallMode mode = InstallMode::Install, const QString& download = {})
    {
        // After the mode come the installer cache, the package cache, the download folder, the
        // package folder, the package files and the package manifest. An empty or null argument
        // leaves that source or destination out.
        return SizeFilter(&product.graph, mode, {}, {}, download, {}, {}, nullptr);
    }
    // The room a file of that many bytes takes on the volume of the test's folders: whole blocks.
    qint64 OnVolume(qint64 bytes) const
    {
        const qint64 block = QStorageInfo(product.Directory()).blockSize();
        // Rounds up by integer division. With blocks of 4096 bytes, 5 bytes take 4096 and 4097
        // bytes take 8192, while 0 stays 0. A block size of 1 or less, which includes an unknown
        // one, leaves the bytes as they are.
        return block <= 1 ? bytes : (bytes + block - 1) / block * block;
    }

    TestSupport::ProductGraphFixture product;
};

TEST_F(SizeFilterTest, ADescendantReachedAlongTwoPathsCountsOnceInEveryAncestorAndInTheTotals)
{
    // The sizes are different powers of ten, so a sum shows in its digits what was counted: 1 + 10
    // + 100 + 1000 is 1111, and a second visit to shared would give 2111.
    ComponentNode* root = AddProduct(1, {"left", "right"});
    Add("left", 10, {"shared", "off"});
    Add("right", 100, {"shared"});
    Add("shared", 1000);
    ComponentNode* off = Add("off", 10000);
    product.Build(root);
    SelectAll();
    // Set after SelectAll, so off is selected and disabled at once. It is the disabled state that
    // keeps its 10000 out of the sums.
    off->disabledState = ComponentData::DisabledByPrerequisite;

    TestSupport::LogCapture log;
    SizeFilter filter = Filter();
    filter.Execute();

    EXPECT_EQ(product.graph.installationSize, 1111);
    EXPECT_EQ(root->installationSizeOwnPlusChildren, 1111);
    EXPECT_EQ(product.Node("left")->installationSizeOwnPlusChildren, 1010);
    EXPECT_EQ(product.Node("right")->installationSizeOwnPlusChildren, 1100);
    EXPECT_EQ(product.Node("shared")->installationSizeOwnPlusChildren, 1000);
    // The disabled child is not even entered.
    EXPECT_EQ(off->installationSizeOwn, 0);
    EXPECT_TRUE(
        log.Contains("<SizeFilter> Component shared,v=1.0: downloadSize '0', downloadSizeOwnPlusChildren "
                     "'0', installationSizeOwn '1000', installationSizeOwnPlusChildren '1000'"));
    EXPECT_TRUE(log.Contains("<SizeFilter> Graph: downloadSize '0', installationSize '1111'"));
}

TEST_F(SizeFilterTest, UnselectedDescendantsAddNothingButAComponentsOwnSizesAlwaysCount)
{
    ComponentNode* root = AddProduct(1, {"app"});
    ComponentNode* app = Add("app", 10, {"lib"});
    Add("lib", 100);
    product.Build(root);
    // Only the root is selected. app still gets its own size of 10 computed, but neither the
    // root's sum nor the graph's total takes it in.
    root->selectionState = ComponentData::Selected;

    SizeFilter filter = Filter();
    filter.Execute();
    EXPECT_EQ(root->installationSizeOwnPlusChildren, 1);
    EXPECT_EQ(app->installationSizeOwn, 10);
    EXPECT_EQ(app->installationSizeOwnPlusChildren, 10);
    EXPECT_EQ(product.graph.installationSize, 1);
}

TEST_F(SizeFilterTest, InstalledComponentsAddTheirDownloadOnlyAndRemovedOnesGiveBackTheirRoom)
{
    const QString folder = QDir(product.Directory()).filePath("downloads");
    ComponentNode* root = AddProduct(1, {"kept", "dropped"});
    ComponentNode* kept = Add("kept", 10, {}, Payload("kept.zip", 7));
    ComponentNode* dropped = Add("dropped", 500);
    product.Build(root);
    root->selectionState = ComponentData::Selected;
    kept->selectionState = ComponentData::Selected;
    // Selected and already installed: its 10 bytes of folder size are not needed again, but its
    // payload of 7 bytes still has to be fetched.
    kept->installState = ComponentData::Installed;
    // Installed and not selected means it will be removed in this run, so its 500 bytes enter the
    // total with a minus sign.
    dropped->installState = ComponentData::Installed;

    SizeFilter filter = Filter(InstallMode::Modify, folder);
    filter.Execute();
    EXPECT_EQ(product.graph.downloadSize, 7);
    // 1 for the product, nothing for the kept component, 500 given back: the total may be negative.
    EXPECT_EQ(product.graph.installationSize, 1 - 500);
}

TEST_F(SizeFilterTest, RemoveModeCountsNoDirectorySizes)
{
    ComponentNode* root = AddProduct(1, {"app"});
    ComponentNode* app =
        product.Add("app", "1.0", R"("installSize":{"installDir":10,"additionalDirs":{"[ProgramData]":20}})");
    product.Build(root);
    SelectAll();
    // Install runs first and leaves 10 + 20 = 30 in the node, so the 0 expected for Remove has to
    // be written and cannot be a value left from the start.
    for (const InstallMode mode : {InstallMode::Install, InstallMode::Remove}) {
        SizeFilter filter = Filter(mode);
        filter.Execute();
        EXPECT_EQ(app->installationSizeOwn, mode == InstallMode::Remove ? 0 : 30) << static_cast<int>(mode);
    }
}

TEST_F(SizeFilterTest, APayloadIsDownloadUnlessItLiesDownloadedOrInThePayloadFolder)
{
    const QString downloads = QDir(product.Directory()).filePath("downloads");
    ComponentNode* root = AddProduct(0, {"app"});
    ComponentNode* app = Add("app", 0, {},
                             Payload("fetched.bin", 4) + "," + Payload("local.bin", 3) + "," +
                                 Payload("done.bin", 5) + "," + Payload("stale.bin", 6));
    product.Build(root);
    SelectAll();
    // The filter looks for payloads in two places: directly in the component's payload folder, and
    // in the download folder below a subfolder named after the component, here "app,v=1.0".
    const QString payloadFolder = app->GetPayloadPath();
    TestSupport::WriteFile(QDir(payloadFolder).filePath("local.bin"), "abc");
    TestSupport::WriteFile(QDir(downloads).filePath("app,v=1.0/done.bin"), "12345");
    // Present, but not with the size the manifest gives: it is fetched again.
    TestSupport::WriteFile(QDir(downloads).filePath("app,v=1.0/stale.bin"), "1");

    SizeFilter filter = Filter(InstallMode::Install, downloads);
    filter.Execute();
    // fetched.bin is nowhere to be found and stale.bin has the wrong size, which gives 4 + 6.
    // done.bin is complete in the download folder and costs nothing more.
    EXPECT_EQ(app->downloadSize, 4 + 6);
    // local.bin needs no download, and its 3 bytes appear in the installation size instead.
    EXPECT_EQ(app->installationSizeOwn, 3);
}

TEST_F(SizeFilterTest, OwnSizesAreKeptUntilTheDownloadPathChanges)
{
    const QString downloads = QDir(product.Directory()).filePath("downloads");
    ComponentNode* root = AddProduct(0, {"app"});
    ComponentNode* app = Add("app", 0, {}, Payload("app.zip", 5));
    product.Build(root);
    SelectAll();
    SizeFilter filter = Filter(InstallMode::Install, downloads);
    filter.Execute();
    ASSERT_EQ(app->downloadSize, 5);

    // The complete file now lies in the download folder. A new computation would give 0, so the 5
    // expected next proves that the stored size was used.
    TestSupport::WriteFile(QDir(downloads).filePath("app,v=1.0/app.zip"), "12345");
    filter.SetDownloadPath(downloads);
    filter.Execute();
    EXPECT_EQ(app->downloadSize, 5) << "the same path keeps what was computed";
    // The same folder, but another string: paths are compared as they are written, and the added
    // slash is enough to drop the stored sizes.
    filter.SetDownloadPath(downloads + "/");
    filter.Execute();
    EXPECT_EQ(app->downloadSize, 0) << "another path computes again";
}

TEST_F(SizeFilterTest, SizesOverFourGibibytesAreSummedIn64Bits)
{
    ComponentNode* root = AddProduct(0, {"left", "right"});
    // Together 5 and 6 GiB for the folders and 3 and 4 GiB plus one byte for the downloads. Both
    // totals exceed what 32 bits hold, and the single extra byte would reveal rounding on the way.
    Add("left", 5 * GiB, {"shared"}, Payload("left.bin", 3 * GiB));
    Add("right", 0, {"shared"}, Payload("right.bin", 4 * GiB + 1));
    Add("shared", 6 * GiB);
    product.Build(root);
    SelectAll();
    SizeFilter filter = Filter(InstallMode::Install, QDir(product.Directory()).filePath("downloads"));
    filter.Execute();
    EXPECT_EQ(product.graph.installationSize, 11 * GiB);
    EXPECT_EQ(product.graph.downloadSize, 7 * GiB + 1);
    EXPECT_EQ(root->downloadSizeOwnPlusChildren, 7 * GiB + 1);
    EXPECT_EQ(product.Node("left")->installationSizeOwnPlusChildren, 11 * GiB);
}

TEST_F(SizeFilterTest, TheLogFolderReservesTwentyMebibytesAndTwoPerComponentThatChanges)
{
    ComponentNode* root = AddProduct(1, {"new", "kept", "dropped", "absent"});
    // The four children cover the combinations: new is selected only, kept is selected and
    // installed, dropped is installed only, and absent is neither.
    ComponentNode* added = Add("new", 10);
    ComponentNode* kept = Add("kept", 20);
    ComponentNode* dropped = Add("dropped", 40);
    Add("absent", 80);
    product.Build(root);
    SetInstallDirs();
    root->selectionState = ComponentData::Selected;
    added->selectionState = ComponentData::Selected;
    kept->selectionState = ComponentData::Selected;
    kept->installState = ComponentData::Installed;
    dropped->installState = ComponentData::Installed;

    TestSupport::LogCapture log;
    ASSERT_TRUE(log.IsOpen());
    // The reserve is filed under the folder of the current log file, so the capture is confirmed
    // to be open before the path is asked for.
    const QString logFolder = QFileInfo(Core::Log::GetLogFilePath(false)).absolutePath();
    SizeFilter filter = Filter();
    const QHash<QString, qint64> sizes = filter.CalculateDirectorySizes();
    // The product, the new component and the kept one are selected; the dropped one is removed.
    EXPECT_EQ(sizes.value(logFolder), 20971520 + 4 * 2097152);
    // Each component's size is rounded by itself before it is added or subtracted. kept is missing
    // because it is installed already, and with dropped taken off the share can be negative.
    EXPECT_EQ(sizes.value(QDir(product.Directory()).filePath("target")),
              OnVolume(1) + OnVolume(10) - OnVolume(40));
    EXPECT_TRUE(log.Contains("<SizeFilter> Graph: downloadSize '0', installationSize '-29'"));
}

TEST_F(SizeFilterTest, ARootNeitherSelectedNorInstalledGetsNoInstallerCacheOrLogReserve)
{
    const QString cache = QDir(product.Directory()).filePath("installer-cache");
    ComponentNode* root = AddProduct(1, {"app"});
    Add("app", 0, {}, Payload("app.zip", 5, true));
    product.Build(root);
    SetInstallDirs();
    TestSupport::LogCapture log;
    SizeFilter filter(&product.graph, InstallMode::Install, cache, {}, {}, {}, {}, nullptr);
    // With nothing selected or installed at the root the map has no entries at all, not even one
    // with a zero.
    EXPECT_TRUE(filter.CalculateDirectorySizes().isEmpty());
    EXPECT_EQ(product.graph.installationSize, 0);

    root->selectionState = ComponentData::Selected;
    const QHash<QString, qint64> sizes = filter.CalculateDirectorySizes();
    // The cached payload of the unselected component goes into the installer cache all the same.
    EXPECT_EQ(sizes.value(cache), OnVolume(5));
    // The product's own byte plus the 5 bytes for the installer cache. The total counts bytes,
    // while the map above holds whole blocks.
    EXPECT_EQ(product.graph.installationSize, 1 + 5);
}

// What a component installs lands in its installation folder, on that folder's volume: a manifest that
// names no size for the folder has its payloads' bytes charged there for the free-space check, beside
// their download, while the sizes shown stay the manifest's.
TEST_F(SizeFilterTest, PayloadsOfAComponentWithoutAFolderSizeAreChargedToItsInstallationFolder)
{
    const QString downloads = QDir(product.Directory()).filePath("downloads");
    const QString target = QDir(product.Directory()).filePath("target");
    const struct
    {
        const char* name;
        qint64 folderSize;
        InstallMode mode;
        bool selected;
        qint64 charged; // to the installation folder
    } cases[] = {
        {"no folder size", 0, InstallMode::Install, true, OnVolume(4) + OnVolume(3)},
        {"a folder size of its own", 10, InstallMode::Install, true, OnVolume(10)},
        {"not selected", 0, InstallMode::Install, false, 0},
        {"repair", 0, InstallMode::Repair, true, OnVolume(4) + OnVolume(3)},
        {"remove", 0, InstallMode::Remove, true, 0},
    };
    for (const auto& c : cases) {
        TestSupport::ProductGraphFixture graph;
        ComponentNode* root = graph.AddProduct("product", WithDependencies(Sizes(0), {"app"}));
        // A folder size of 0 is written into the manifest here and counts the same as naming none.
        ComponentNode* app =
            graph.Add("app", "1.0", Sizes(c.folderSize, Payload("a.bin", 4) + "," + Payload("b.bin", 3)));
        graph.Build(root);
        graph.pool.ForEach([&](ComponentNode* node) {
            node->metaVariables->SetValue("InstallDir", target);
            // The product stays selected in each case; only app follows the table, so a change in
            // the map can be put down to app.
            node->selectionState =
                node == app && !c.selected ? ComponentData::NotSelected : ComponentData::Selected;
        });
        SizeFilter filter(&graph.graph, c.mode, {}, {}, downloads, {}, {}, nullptr);
        const QHash<QString, qint64> sizes = filter.CalculateDirectorySizes();
        EXPECT_EQ(sizes.value(QDir::toNativeSeparators(target)), c.charged) << c.name;
        // The download share follows the selection alone: the payloads are charged here even in
        // Remove mode, where the installation folder gets nothing.
        EXPECT_EQ(sizes.value(downloads), c.selected ? OnVolume(4) + OnVolume(3) : 0) << c.name;
        EXPECT_EQ(app->installationSizeOwn, c.mode == InstallMode::Remove ? 0 : c.folderSize) << c.name;
    }
}

// The free-space check compares what the files take on their volume: each file whole blocks of the volume
// that receives it, however few bytes it has, in the download folder, the package cache and the
// installation folder alike. The sizes shown stay the files' bytes.
TEST_F(SizeFilterTest, EachFileIsChargedTheWholeBlocksItTakesOnItsVolume)
{
    const qint64 block = QStorageInfo(product.Directory()).blockSize();
    // With blocks of one byte, rounded and plain sizes would be equal and the test could not tell
    // them apart.
    ASSERT_GT(block, 1);
    const QDir work(product.Directory());
    const QString downloads = work.filePath("downloads");
    const QString packages = work.filePath("packages");
    ComponentNode* root = AddProduct(0, {"app"});
    ComponentNode* app = Add("app", 0, {},
                             Payload("one.bin", 1, true) + "," + Payload("block.bin", block, true) + "," +
                                 Payload("over.bin", block + 1, true));
    product.Build(root);
    SetInstallDirs();
    SelectAll();

    SizeFilter filter(&product.graph, InstallMode::Install, {}, packages, downloads, {}, {}, nullptr);
    const QHash<QString, qint64> sizes = filter.CalculateDirectorySizes();

    // One byte takes a whole block, a file of exactly one block takes one, and a single byte more
    // takes two: four blocks in all. The three folders get this amount independently of each
    // other.
    const qint64 taken = block + block + 2 * block;
    EXPECT_EQ(sizes.value(downloads), taken);
    EXPECT_EQ(sizes.value(packages), taken);
    EXPECT_EQ(sizes.value(QDir::toNativeSeparators(work.filePath("target"))), taken);
    // The displayed sizes stay at 2 * block + 2 bytes, without rounding. The installation size has
    // the same value because the payloads are marked for the cache; the charge to the target
    // folder is not part of it.
    EXPECT_EQ(app->downloadSize, 1 + block + block + 1);
    EXPECT_EQ(app->installationSizeOwn, 1 + block + block + 1);
}

TEST_F(SizeFilterTest, ADirectoryThatDoesNotResolveStopsTheComputationWithItsPath)
{
    ComponentNode* root =
        product.AddProduct("product", R"("installSize":{"additionalDirs":{"[Nowhere]":5}})");
    product.Build(root);
    root->selectionState = ComponentData::Selected;
    SizeFilter filter = Filter();
    try {
        filter.CalculateDirectorySizes();
        FAIL() << "no exception";
    } catch (const Core::CoreException& failure) {
        EXPECT_EQ(failure.GetMessage(), "Can't resolve installation path: [Nowhere]");
    }
}

// The shared subtree sets against a plain walk of every component's subtree, on a layered graph wide
// enough for sets of several words, with every third component unselected.
TEST_F(SizeFilterTest, SharedSubtreeSetsGiveTheSumsOfAPlainWalkOnALayeredGraph)
{
    const int layers = 3;
    const int width = 40;
    const auto name = [](int layer, int column) {
        return QStringLiteral("c%1-%2").arg(layer).arg(column);
    };
    QStringList first;
    for (int column = 0; column < width; ++column) {
        first.append(name(0, column));
    }
    ComponentNode* root = AddProduct(1, first);
    for (int layer = 0; layer < layers; ++layer) {
        for (int column = 0; column < width; ++column) {
            QStringList next;
            if (layer + 1 < layers) {
                for (int k = 0; k < 3; ++k) {
                    // Three children for each component, seven columns apart and wrapping round:
                    // column 35 leads to columns 35, 2 and 9. Neighbouring subtrees therefore
                    // overlap heavily, which is where counting twice would show.
                    next.append(name(layer + 1, (column + k * 7) % width));
                }
            }
            // The exponent runs from 0 to 39, so single sizes go beyond 32 bits while the sums
            // stay far below the 64-bit limit.
            Add(name(layer, column), qint64{1} << ((layer * width + column) % 40), next);
        }
    }
    product.Build(root);
    int counter = 0;
    product.pool.ForEach([&](ComponentNode* node) {
        node->selectionState =
            (counter++ % 3 == 0 && node != root) ? ComponentData::NotSelected : ComponentData::Selected;
    });
    SizeFilter filter = Filter();
    filter.Execute();

    product.pool.ForEach([&](ComponentNode* node) {
        QSet<ComponentNode*> below;
        QList<ComponentNode*> open{node};
        while (!open.isEmpty()) {
            // The walk goes through unselected components too; selection decides only what is
            // added, not how far the walk reaches. The loop runs over the node's children, so open
            // may grow meanwhile.
            for (const ComponentNode::Edge& entry : open.takeLast()->children) {
                if (!below.contains(entry.first)) {
                    below.insert(entry.first);
                    open.append(entry.first);
                }
            }
        }
        // A component's own size counts whether it is selected or not, as in the filter.
        // Descendants must be selected to add theirs, and the set counts each of them once.
        qint64 expected = node->installationSizeOwn;
        for (ComponentNode* descendant : below) {
            if (descendant != node && descendant->selectionState == ComponentData::Selected) {
                expected += descendant->installationSizeOwn;
            }
        }
        EXPECT_EQ(node->installationSizeOwnPlusChildren, expected) << node->GetObjectId().toStdString();
    });
}

} // namespace

namespace {

// A product package manifest whose includes name two bootstrappers (the last one counts) and a channel.
QByteArray PackageManifestWithBootstrappers()
{
    // The payload sizes all differ, so the total shows which files went in. The expected 9000 is
    // the first payload of the last bootstrapper include; neither the 7000 of the earlier one nor
    // the 50 of extra.bin is added.
    return R"({"id": "bramo.studio.package", "version": "1.0", "type": "packagemanifest", "language": "en-us",
        "manifestVersion": "1.3", "minimalInstallerVersion": "1.0", "buildDate": "2026-01-05T10:00:00Z",
        "postDate": "2026-01-06T08:00:00Z", "productDisplayVersion": "1.0", "productLineId": "bramo.studio",
        "productLineName": "Studio", "productLineVersion": "1.0", "productRelease": "gold",
        "packages": [{"id": "product", "version": "1.0", "type": "product", "language": "en-us"}],
        "includes": [
            {"id": "bramo.studio.bootstrapper", "version": "1.0", "type": "bootstrapper",
             "payloads": [{"fileName": "old.tgz", "size": 7000}]},
            {"id": "bramo.studio.channel", "version": "1.0", "type": "channelmanifest",
             "payloads": [{"fileName": "channel.json", "size": 300}]},
            {"id": "bramo.studio.bootstrapper", "version": "2.0", "type": "bootstrapper",
             "payloads": [{"fileName": "bootstrapper.tgz", "size": 9000},
                          {"fileName": "extra.bin", "size": 50}]}]})";
}

} // namespace

// The offline package's download takes the bootstrapper archive of the package's last bootstrapper include
// along, as the progress page counts it; other modes fetch no bootstrapper, and a package folder that holds
// the archive gives it without a download.
TEST_F(SizeFilterTest, InDownloadModeThePackagesBootstrapperIsPartOfTheDownload)
{
    ComponentNode* root = AddProduct(1, {"app"});
    Add("app", 3, {}, Payload("app.zip", 40));
    product.Build(root);
    SetInstallDirs();
    const QString manifestPath = QDir(product.Directory()).filePath("package/packagemanifest.json");
    TestSupport::WriteFile(manifestPath, PackageManifestWithBootstrappers());
    // The filter receives a plain pointer to this manifest, so the owner is declared before the
    // filter and outlives it.
    const std::unique_ptr<DataModel::PackageManifest> manifest =
        DataModel::LoadManifest<DataModel::PackageManifest>(manifestPath);
    ASSERT_NE(manifest, nullptr);
    const QString download = QDir(product.Directory()).filePath("download");

    const QString package = QFileInfo(manifestPath).absolutePath();
    SizeFilter filter(&product.graph, InstallMode::Download, {}, {}, download, package, {}, manifest.get());
    filter.Execute();
    // The bootstrapper does not count on its own: as long as no component is selected, the
    // download stays at 0 even in Download mode.
    EXPECT_EQ(product.graph.downloadSize, 0) << "nothing selected";

    SelectAll();
    filter.Execute();
    EXPECT_EQ(product.graph.downloadSize, 40 + 9000);
    // The same filter object is switched back and forth, which shows that the bootstrapper's share
    // is decided anew in each run and is not left over from the last mode.
    filter.SetMode(InstallMode::Install);
    filter.Execute();
    EXPECT_EQ(product.graph.downloadSize, 40);
    filter.SetMode(InstallMode::Download);
    filter.Execute();
    EXPECT_EQ(product.graph.downloadSize, 40 + 9000);

    // Written with the exact size from the manifest. No path is changed before the next run, so
    // the presence of the archive is looked up on each Execute, unlike the component sizes that
    // are kept.
    TestSupport::WriteFile(QDir(package).filePath("bootstrapper.tgz"), QByteArray(9000, 'b'));
    filter.Execute();
    EXPECT_EQ(product.graph.downloadSize, 40) << "the package folder holds the archive";
}

// The installer cache receives the package's copy, each file at the place it has below the package folder:
// a cached payload that the cache holds there adds nothing, and one the package folder lacks cannot be
// copied and adds nothing either.
TEST_F(SizeFilterTest, TheInstallerCacheShareFollowsThePlacesOfThePackagesCopy)
{
    ComponentNode* root = AddProduct(1, {"app"});
    // Both payloads are marked for the cache, but only app.zip is written to the package folder
    // below. elsewhere.zip with its 7 bytes is the one that cannot be copied.
    Add("app", 3, {}, Payload("app.zip", 5, true) + "," + Payload("elsewhere.zip", 7, true));
    product.Build(root);
    SetInstallDirs();
    SelectAll();
    const QDir work(product.Directory());
    const QString cache = work.filePath("installer-cache");
    TestSupport::WriteFile(work.filePath("app-1.0/app.zip"), QByteArray(5, 'z'));
    const auto installerCacheShare = [&] {
        // A new filter for each call, because a filter keeps the component sizes it has computed
        // and would not notice the file added to the cache between the two calls.
        SizeFilter filter(&product.graph, InstallMode::Modify, cache, {}, {}, product.Directory(), {},
                          nullptr);
        return filter.CalculateDirectorySizes().value(cache);
    };
    EXPECT_EQ(installerCacheShare(), OnVolume(5));
    // The same relative place, "app-1.0/app.zip", below the cache folder and with the same size,
    // so nothing remains to be copied.
    TestSupport::WriteFile(cache + "/app-1.0/app.zip", QByteArray(5, 'z'));
    EXPECT_EQ(installerCacheShare(), 0);
    EXPECT_EQ(product.graph.installationSize, 1 + 3);
}

TEST_F(SizeFilterTest, TheInstallerCacheReceivesThePackageManifestsOnceAndWhatItHoldsAlreadyCountsNothing)
{
    ComponentNode* root = AddProduct(1, {"app"});
    Add("app", 3);
    product.Build(root);
    SetInstallDirs();
    SelectAll();
    const QDir work(product.Directory());
    const QString package = work.filePath("package");
    const QString cache = work.filePath("installer-cache");
    TestSupport::WriteFile(package + "/packagemanifest.json", QByteArray(100, 'p'));
    TestSupport::WriteFile(package + "/packagemanifest.json.sig", QByteArray(20, 's'));
    TestSupport::WriteFile(package + "/components/app.json", QByteArray(60, 'a'));
    // The path is absolute, but the copy belongs at its place relative to the package folder,
    // "components/app.json" below the cache. The three file sizes of 100, 20 and 60 bytes differ,
    // so a sum shows which were counted.
    const QStringList packageFiles{package + "/components/app.json"};

    const auto installerCacheShare = [&] {
        SizeFilter filter(&product.graph, InstallMode::Install, cache, {}, {}, package, packageFiles,
                          nullptr);
        return filter.CalculateDirectorySizes().value(cache);
    };
    // The package manifest with its signature and the unified package manifest (without a signature).
    EXPECT_EQ(installerCacheShare(), OnVolume(100) + OnVolume(20) + OnVolume(60));
    // A copy of the same size in the cache is not copied again; one of another size is.
    TestSupport::WriteFile(cache + "/packagemanifest.json", QByteArray(100, 'p'));
    // One byte shorter than the original, so the copy counts as outdated and the full 60 bytes are
    // charged, not the difference.
    TestSupport::WriteFile(cache + "/components/app.json", QByteArray(59, 'a'));
    EXPECT_EQ(installerCacheShare(), OnVolume(20) + OnVolume(60));
    // Product and app give 1 + 3, the signature 20 and the outdated file 60, which makes 84. The
    // 100 bytes of the manifest already in the cache have dropped out of the total as well.
    EXPECT_EQ(product.graph.installationSize, 1 + 3 + 20 + 60);
}
