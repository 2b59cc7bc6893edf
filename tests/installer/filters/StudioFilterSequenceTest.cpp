#include "core/constants/NameConstants.h"
#include "core/exception/CoreException.h"
#include "core/manifest/reader/InstallationDirectoryReader.h"
#include "installer/filters/RemoveFilterAction.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"
#include "tests/installer/packages/StudioPackageTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManifestReading.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using InstallClient::ComponentData;
using InstallClient::ComponentNode;
using TestSupport::LogCapture;

namespace {

class StudioFilterSequenceTest : public TestSupport::StudioPackageTest
{
protected:
    // The studio product's own manifest names no folder; here it is given the one its components use.
    // The installer's environment names the temporary folder and the system drive, as its system searcher
    // does, so the components' temporary-folder prerequisite holds and their default folders lie below the
    // system root.
    void RunRemove(InstallClient::Package* package, InstallClient::ComponentGraph* graph)
    {
        installer->SetValue(Core::Constants::TempFolder, root.Path("tmp"));
        installer->SetValue(Core::Constants::SystemDrive, root.Root());
        graph->root->GetManifest()->SetInstallationDirectory(TestSupport::ReadJsonText(
            QString(R"({"id":"studio.root","linux":{"perMachine":"%1","perUser":"%1"}})")
                .arg(root.Path("opt/bramo/studio")),
            &DataModel::DeserializeInstallationDirectory));
        try {
            InstallClient::RemoveFilterAction(graph, package, nullptr, "/cache/installer", "/cache/packages",
                                              "/downloads", DataModel::PreRequisites(), nullptr,
                                              installer.get())
                .Execute();
        } catch (const Core::CoreException& e) {
            ADD_FAILURE() << e.GetMessage().toStdString();
        }
    }
};

TEST_F(StudioFilterSequenceTest, ARemoveRunSelectsWhatThePackagesStateFileRecordsAsInstalled)
{
    InstallClient::Package* package = LoadStudio(true);
    InstallClient::Product product(package, package->GetPackages().front().get());
    ASSERT_EQ(product.LoadGraph(), Core::ReturnCode::Success);
    LogCapture log;

    RunRemove(package, product.GetGraph());

    ComponentNode* core = Node(package, "bramo.studio.core", "24.1.0.118", "en-us");
    ComponentNode* docs = Node(package, "bramo.studio.docs", "24.1.0.118", "en-us");
    ASSERT_NE(core, nullptr);
    ASSERT_NE(docs, nullptr);
    EXPECT_EQ(core->installState, ComponentData::Installed);
    EXPECT_EQ(core->selectionState, ComponentData::Selected);
    // The core shares the product's directory id, so it takes the product's folder; the runtime has a
    // folder of its own and keeps the recorded one.
    EXPECT_EQ(core->metaVariables->GetValue("InstallDir", true).toString(), root.Path("opt/bramo/studio"));
    ComponentNode* runtime = Node(package, "bramo.runtime", "24.0.3");
    ASSERT_NE(runtime, nullptr);
    EXPECT_EQ(runtime->installState, ComponentData::Installed);
    EXPECT_TRUE(runtime->installDirLocked);
    EXPECT_EQ(runtime->metaVariables->GetValue("InstallDir", true).toString(), "/opt/bramo/runtime");
    EXPECT_EQ(docs->installState, ComponentData::NotInstalled);
    EXPECT_TRUE(log.Contains("Remove filters sequence - done."));
}

TEST_F(StudioFilterSequenceTest, WithoutAPackageNoStateFileIsConsulted)
{
    InstallClient::Package* package = LoadStudio(true);
    InstallClient::Product product(package, package->GetPackages().front().get());
    ASSERT_EQ(product.LoadGraph(), Core::ReturnCode::Success);

    RunRemove(nullptr, product.GetGraph());

    EXPECT_EQ(Node(package, "bramo.studio.core", "24.1.0.118", "en-us")->installState,
              ComponentData::NotInstalled);
    // Nothing recorded locks the runtime, so it takes its manifest's default below the system root.
    ComponentNode* runtime = Node(package, "bramo.runtime", "24.0.3");
    ASSERT_NE(runtime, nullptr);
    EXPECT_FALSE(runtime->installDirLocked);
    EXPECT_EQ(runtime->metaVariables->GetValue("InstallDir", true).toString(),
              root.Path("opt/bramo/runtime"));
}

} // namespace
