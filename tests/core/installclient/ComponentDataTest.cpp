/*
 * Checks what a component node holds once its manifest is loaded and how its state then changes.
 * The fixture loads a manifest from a temporary folder into a node whose variables fall back to a
 * package-wide manager. The tests set the node's public fields or call its methods and read the
 * effect back, taking a fresh node for each table row so that no state carries over. Directories
 * are compared after normalisation, so different spellings of one path have to meet in the same
 * entry.
 */
#include "core/installclient/ComponentData.h"
#include "core/installclient/ComponentGraph.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/utils/PathValidation.h"
#include "tests/support/ComponentFolders.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace BramoInstaller;
using InstallClient::ComponentData;
using InstallClient::FileSizes;
using MetaVariables::MetaVariablesManager;

namespace {

class ComponentDataTest : public ::testing::Test
{
protected:
    // Repeated calls load from the same "tool" folder and share one package manager, so a value
    // set on the package beforehand is visible through the new node.
    std::unique_ptr<InstallClient::ComponentNode> Node()
    {
        return folders.LoadNode(
            "tool", TestSupport::ComponentFolders::ManifestJson("bramo.tool", "2.0", {}, "en-us"), package);
    }

    // Must stay above folders, whose initialiser reads scratch.path(); members are built in
    // declaration order.
    QTemporaryDir scratch;
    TestSupport::ComponentFolders folders{scratch.path()};
    std::shared_ptr<MetaVariablesManager> package = std::make_shared<MetaVariablesManager>();
};

TEST_F(ComponentDataTest, AComponentHasItsOwnVariablesBelowThePackagesAndItsPayloadBesideItsManifest)
{
    package->SetValue("InstallDir", "/opt/package");
    package->SetValue("Vendor", "Bramo");
    // The capture has to exist before Node(), because the message is written while the node is
    // loading.
    TestSupport::LogCapture log;
    const auto node = Node();
    const QString folder = QDir(scratch.path()).filePath("tool");
    EXPECT_TRUE(log.Contains(
        QStringLiteral("Creating component data for the package with payloads in '%1'").arg(folder)));
    EXPECT_EQ(node->GetPath(), folder);
    EXPECT_EQ(node->GetManifestPath(), folder + "/manifest.json");
    EXPECT_EQ(node->GetPayloadPath(), folder);
    EXPECT_EQ(node->GetIndex(), (InstallClient::Index{"bramo.tool", Core::Version("2.0"), "en-us"}));
    EXPECT_EQ(node->GetObjectId(), "bramo.tool,v=2.0,l=en-us");

    // Its own value hides the package's; what it lacks comes from the package; the package sees nothing of
    // it.
    node->metaVariables->SetValue("InstallDir", "/opt/tool");
    EXPECT_EQ(node->metaVariables->GetValue("InstallDir", false).toString(), "/opt/tool");
    EXPECT_EQ(node->metaVariables->GetValue("Vendor", false).toString(), "Bramo");
    EXPECT_EQ(package->GetValue("InstallDir", false).toString(), "/opt/package");
    // An invalid value means the name is absent: loading the component has put no "Payload" on the
    // shared package.
    EXPECT_FALSE(package->GetValue("Payload", false).isValid());

    EXPECT_EQ(node->installState, ComponentData::NotInstalled);
    EXPECT_EQ(node->selectionState, ComponentData::NotSelected);
    EXPECT_EQ(node->disabledState, ComponentData::Enabled);
    // Loading alone links the node to nothing, so it starts detached, with no parents and no
    // children.
    EXPECT_TRUE(node->detached);
    EXPECT_TRUE(node->parents.empty());
    EXPECT_TRUE(node->children.empty());
}

TEST_F(ComponentDataTest, AnInstalledComponentCannotBeDisabled)
{
    const struct
    {
        int installState;
        int state;
        int expectedState;
        QString expectedReason;
    } cases[] = {
        {ComponentData::NotInstalled, ComponentData::DisabledByDowngrade, ComponentData::DisabledByDowngrade,
         "why"},
        {ComponentData::NotInstalled, ComponentData::DisabledByPrerequisite,
         ComponentData::DisabledByPrerequisite, "why"},
        {ComponentData::NotInstalled, ComponentData::Enabled, ComponentData::Enabled, ""},
        {ComponentData::Installed, ComponentData::DisabledByDowngrade, ComponentData::Enabled, ""},
    };
    for (const auto& c : cases) {
        const auto node = Node();
        // The stale reason shows that SetDisabled also clears: in the rows that end up Enabled,
        // both "old" and the passed "why" must be gone.
        node->disabledReason = "old";
        node->installState = c.installState;
        node->SetDisabled(c.state, "why", "details");
        EXPECT_EQ(node->disabledState, c.expectedState) << c.installState << "/" << c.state;
        EXPECT_EQ(node->disabledReason, c.expectedReason);
        EXPECT_EQ(node->disabledDetails, c.expectedReason.isEmpty() ? QString() : QStringLiteral("details"));
    }
}

TEST_F(ComponentDataTest, InstalledVersionsAreKeptPerDirectoryWithTheNewestAsMaximum)
{
    const auto node = Node();
    // The three spellings of /opt/tool fall under one key. 2.5 is added twice there but listed
    // once, 3.0 stays the maximum although it came first, and 9.0 in /opt/other does not raise it.
    node->AddNewerInstalledVersion(Core::Version("3.0"), "/opt/tool");
    node->AddNewerInstalledVersion(Core::Version("2.5"), "/opt/tool/");
    node->AddNewerInstalledVersion(Core::Version("2.5"), "/opt//tool");
    node->AddNewerInstalledVersion(Core::Version("9.0"), "/opt/other");
    node->AddOlderInstalledVersion(Core::Version("1.0"), "/opt/tool");

    EXPECT_EQ(node->GetMaxNewerInstalledVersion("/opt/tool"), Core::Version("3.0"));
    EXPECT_EQ(node->GetMaxNewerInstalledVersion("/opt/tool/../tool"), Core::Version("3.0"));
    QList<Core::Version> newer = node->GetNewerInstalledVersions("/opt/tool");
    // Sorted because the test does not depend on the order in which the versions are returned.
    std::sort(newer.begin(), newer.end());
    EXPECT_EQ(newer, (QList<Core::Version>{Core::Version("2.5"), Core::Version("3.0")}));
    // Reading the map directly needs the normalised native path as key; the getters accept the
    // path as written.
    EXPECT_EQ(node->olderInstalledVersions.values(Core::Utils::GetAbsoluteNativePath("/opt/tool")).size(), 1);
    EXPECT_TRUE(node->GetMaxNewerInstalledVersion("/opt/none").IsNull());
    EXPECT_TRUE(node->GetNewerInstalledVersions("/opt/none").isEmpty());
}

TEST_F(ComponentDataTest, InstalledToTheCurrentDirectoryHereOrForAnotherInstallation)
{
    const struct
    {
        int installState;
        QStringList otherDirs;
        QString installDir;
        bool checkOtherDirs;
        bool expected;
    } cases[] = {
        {ComponentData::Installed, {}, "", false, true},
        {ComponentData::NotInstalled, {}, "/opt/tool", true, false},
        {ComponentData::NotInstalled, {"/opt/tool"}, "/opt/tool/", true, true},
        {ComponentData::NotInstalled, {"/opt/tool"}, "/opt/tool", false, false},
        {ComponentData::NotInstalled, {"/opt/Tool"}, "/opt/tool", true, false},
    };
    // In the third row "/opt/tool/" matches "/opt/tool" despite the trailing slash. The fourth has
    // the same match but does not ask for other directories, and in the fifth "Tool" and "tool"
    // differ by case, so both give false.
    for (const auto& c : cases) {
        const auto node = Node();
        node->installState = c.installState;
        node->otherInstallDirs = c.otherDirs;
        node->metaVariables->SetValue("InstallDir", c.installDir);
        EXPECT_EQ(node->IsInstalledToCurrentDir(c.checkOtherDirs), c.expected) << c.installDir.toStdString();
    }
}

TEST_F(ComponentDataTest, FileSizesComeFromTheManifestAndItsSignature)
{
    const QString path = QDir(scratch.path()).filePath("sized/manifest.json");
    TestSupport::WriteFile(path, QByteArray(123, 'x'));
    EXPECT_EQ(FileSizes::OfFile(path), FileSizes(123, 0));
    // The signature is looked for at the manifest's path plus ".sig"; as long as it is absent its
    // size counts as 0 rather than as a failure.
    TestSupport::WriteFile(path + ".sig", QByteArray(7, 's'));
    EXPECT_EQ(FileSizes::OfFile(path), FileSizes(123, 7));
    EXPECT_EQ(FileSizes::OfFile(path + ".missing"), FileSizes(0, 0));
}

} // namespace
