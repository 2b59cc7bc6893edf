/*
 * Writes the download configuration of a studio package from its loaded graph, checks the JSON
 * field by field and reads the file back through the package. The graph has to be loaded and its
 * nodes selected before the write, since both the selection and the visibility of a node decide
 * whether it is listed. The second test goes the other way: it sets the path of a damaged
 * configuration and expects null and a logged error instead of an exception.
 */
#include "core/manifest/DownloadConfigurationManifest.h"
#include "installer/graph/NodeVisibility.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"
#include "tests/installer/packages/StudioPackageTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace BramoInstaller;
using InstallClient::ComponentNode;
using InstallClient::Package;
using InstallClient::Product;
using TestSupport::LogCapture;

namespace {

// A file that cannot be opened gives an empty object, so the comparison that follows fails with a
// readable difference.
QJsonObject ReadJson(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

class PackageDownloadConfigurationTest : public TestSupport::StudioPackageTest
{
};

TEST_F(PackageDownloadConfigurationTest, TheChosenVisibleComponentsAreWrittenAndReadBack)
{
    Package* package = LoadStudio(false);
    Product product(package, package->GetPackages().front().get());
    ASSERT_EQ(product.LoadGraph(), Core::ReturnCode::Success);
    // Everything is chosen; the runtime is not visible, nor is the product's own node.
    package->GetNodes().ForEach([](ComponentNode* node) { node->selectionState = 1; });
    // The test relies on this: a visible runtime would be a fourth entry in the list of packages
    // expected below.
    ASSERT_FALSE(IsNodeVisible(Node(package, "bramo.runtime", "24.0.3")));

    const QString path = root.Path("download/downloadconfig.json");
    ASSERT_EQ(package->WriteDownloadConfigurationManifest(path, product.GetGraph()),
              Core::ReturnCode::Success);
    const QJsonObject json = ReadJson(path);
    // QJsonObject gives its keys in sorted order, so this shows which keys exist and not how the
    // file orders them.
    EXPECT_EQ(json.keys(), (QStringList{"display", "id", "manifestVersion", "packages", "startupProduct",
                                        "type", "version"}));
    EXPECT_EQ(json.value("type"), "downloadconfig");
    EXPECT_EQ(json.value("manifestVersion"), "1.0.0.0");
    // The startup product is the product inside the package, bramo.studio, while the configuration
    // itself carries the package's id, bramo.studio.product.
    EXPECT_EQ(json.value("startupProduct").toObject(),
              (QJsonObject{{"id", "bramo.studio"}, {"version", "24.1.0.118"}, {"language", "en-us"}}));
    EXPECT_EQ(json.value("display").toObject(),
              (QJsonObject{{"localized", QJsonArray{QJsonObject{{"language", "en-us"},
                                                                {"title", "Bramo Studio 2024"}}}}}));
    // Children before their parents.
    EXPECT_EQ(json.value("packages").toArray(),
              (QJsonArray{
                  QJsonObject{{"id", "bramo.studio.docs"},
                              {"version", "24.1.0.118"},
                              {"type", "zip"},
                              {"language", "en-us"}},
                  QJsonObject{{"id", "bramo.studio.core"},
                              {"version", "24.1.0.118"},
                              {"type", "tgz"},
                              {"language", "en-us"}},
                  QJsonObject{{"id", "bramo.studio.eclipse"}, {"version", "24.1.0.118"}, {"type", "cup"}}}));

    package->SetDownloadConfigurationPath(path);
    // The package returns the manifest as a pointer that may be null, so the checks on its
    // contents come after the assertion.
    const DataModel::DownloadConfigurationManifest* read = package->GetDownloadConfigurationManifest();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetId(), "bramo.studio.product");
    EXPECT_EQ(read->GetStartupProduct().GetId(), "bramo.studio");
    // Three of the selected nodes are left: docs, core and eclipse. The runtime and the product's
    // own node are not among them.
    EXPECT_EQ(read->GetPackages().size(), 3);
    EXPECT_EQ(read->GetDisplay().GetLocalizedResource("en-us").GetTitle(), "Bramo Studio 2024");

    // Without a graph only the header is written.
    ASSERT_EQ(package->WriteDownloadConfigurationManifest(path, nullptr), Core::ReturnCode::Success);
    // The second write goes to the same path, so the keys of the first, display, packages and
    // startupProduct, must be gone and not merged in.
    EXPECT_EQ(ReadJson(path).keys(), (QStringList{"id", "manifestVersion", "type", "version"}));
}

TEST_F(PackageDownloadConfigurationTest, AConfigurationWithoutStartupProductReadsAsNull)
{
    Package* package = AddStudio();
    // No path has been set yet, and the getter answers null.
    EXPECT_EQ(package->GetDownloadConfigurationManifest(), nullptr);
    package->SetDownloadConfigurationPath(studio->Path("downloadconfig.json"));
    // The package's own configuration loads, so the failure further down comes from the one key
    // that is removed.
    ASSERT_NE(package->GetDownloadConfigurationManifest(), nullptr);

    // The copy is made from the valid file and differs from it in content by the missing
    // startupProduct alone.
    QJsonObject json = ReadJson(studio->Path("downloadconfig.json"));
    json.remove("startupProduct");
    const QString path = root.Path("nostartup/downloadconfig.json");
    TestSupport::WriteFile(path, QJsonDocument(json).toJson());
    LogCapture log;
    package->SetDownloadConfigurationPath(path);
    EXPECT_TRUE(log.Contains("Setting download configuration file path to '" + path + "'."));
    // A configuration was loaded before, so null also shows that setting a new path drops the
    // earlier result.
    EXPECT_EQ(package->GetDownloadConfigurationManifest(), nullptr);
    // The failure must be logged once, at error level; the messages seen are printed if the count
    // is off.
    EXPECT_EQ(log.LeveledMessages().filter("ERROR : Download configuration file loading failed: ").size(), 1)
        << log.Messages().join('\n').toStdString();
}

} // namespace
