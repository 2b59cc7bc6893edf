/*
 * Follows the IDE choices of a package, which are kept as variables of its environment: setters
 * write a variable, getters work the answer out from it, and the state file keeps those marked as
 * persistent. A whole set of choices can also arrive at once as integration data, which replaces
 * what was there. Paths are checked before they are stored, and an embedded Eclipse path is
 * resolved only once the component that carries it is known. The last test takes one such variable
 * through a state file into a second package.
 */
#include "core/constants/NameConstants.h"
#include "installer/packages/IDEIntegrationData.h"
#include "installer/packages/Package.h"
#include "tests/installer/packages/StudioPackageTest.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace BramoInstaller;
using Core::Version;
using InstallClient::Package;

namespace {

class PackageIDETest : public TestSupport::StudioPackageTest
{
protected:
    // Gives an invalid QVariant for a variable that does not exist, which lets a test tell "not
    // set" from "set to an empty text".
    QVariant Variable(Package* package, const QString& name)
    {
        return package->GetEnvironment()->GetValue(name, true);
    }
    // The variables the state file would keep.
    static QHash<QString, QString> Persistent(Package* package)
    {
        return package->GetEnvironment()->GetAllValues();
    }
};

TEST_F(PackageIDETest, VisualStudioVersionsAreThoseWhoseVariableIsSetWhateverItsValue)
{
    // The value "0" still lists 2022 as a version, but as one that is not selected. Deselecting a
    // version thus keeps it in the list.
    Package* package = AddStudio();
    package->GetEnvironment()->SetValue("NEED_VS2022_INTEGRATION", "0");
    EXPECT_EQ(package->GetVisualStudioVersions(), QList<Version>{Version("2022")});
    EXPECT_FALSE(package->IsVisualStudioVersionSelected(Version("2022")));
    EXPECT_TRUE(package->GetVisualStudioBuildToolsVersions().isEmpty());

    package->SetVisualStudioVersionSelected(Version("2019"), true);
    package->SetVisualStudioBuildToolsVersionSelected(Version("2026"), false);
    // 2022 was set first and 2019 second, so the getter puts the versions in ascending order.
    EXPECT_EQ(package->GetVisualStudioVersions(), (QList<Version>{Version("2019"), Version("2022")}));
    EXPECT_TRUE(package->IsVisualStudioVersionSelected(Version("2019")));
    EXPECT_EQ(package->GetVisualStudioBuildToolsVersions(), QList<Version>{Version("2026")});
    EXPECT_FALSE(package->IsVisualStudioBuildToolsVersionSelected(Version("2026")));
    // The variable name is built around the version: 2019 gives NEED_VS2019_INTEGRATION, and the
    // Build Tools put their own part before the ending, as in NEED_VS2026_BuildTools_INTEGRATION.
    EXPECT_EQ(Persistent(package).value("NEED_VS2019_INTEGRATION"), "1");
    EXPECT_EQ(Persistent(package).value("NEED_VS2026_BuildTools_INTEGRATION"), "0");
}

TEST_F(PackageIDETest, IntegrationDataReplacesEveryChoice)
{
    // The choices made first, 2026, the Build Tools 2017 and the old Eclipse path, do not occur in
    // the data below, so any of them that survives shows up in the comparisons.
    Package* package = AddStudio();
    package->SetVisualStudioVersionSelected(Version("2026"), true);
    package->SetVisualStudioBuildToolsVersionSelected(Version("2017"), true);
    package->GetEnvironment()->SetValue("EclipseUIPath", "/old/eclipse");

    // The flag given with each version becomes its selection: 2019 arrives as selected, 2022 as
    // listed but not selected.
    InstallClient::IDEIntegrationData data;
    data.AddVisualStudioVersion(Version("2019"), true);
    data.AddVisualStudioVersion(Version("2022"), false);
    data.AddVisualStudioBuildToolsVersion(Version("2022"), true);
    data.SetEclipsePath("/opt/eclipse");
    data.SetEclipseSource(DataModel::EclipseSource::Custom);
    data.SetXcodePath("/Applications/Xcode.app");
    data.SetXcodeSource(DataModel::XCodeSource::Custom);
    package->SetIDEIntegrationData(data);

    EXPECT_EQ(package->GetVisualStudioVersions(), (QList<Version>{Version("2019"), Version("2022")}));
    EXPECT_TRUE(package->IsVisualStudioVersionSelected(Version("2019")));
    EXPECT_FALSE(package->IsVisualStudioVersionSelected(Version("2022")));
    EXPECT_EQ(package->GetVisualStudioBuildToolsVersions(), QList<Version>{Version("2022")});
    EXPECT_TRUE(package->IsVisualStudioBuildToolsVersionSelected(Version("2022")));
    // The path for the user interface is removed and not overwritten, so asking for it below gives
    // an empty text although an Eclipse path is set.
    EXPECT_FALSE(Variable(package, "EclipseUIPath").isValid());
    EXPECT_EQ(package->GetEclipsePath(false), "/opt/eclipse");
    EXPECT_EQ(package->GetEclipsePath(true), "");
    EXPECT_EQ(package->GetEclipseSource(), DataModel::EclipseSource::Custom);
    EXPECT_TRUE(package->HasEclipsePath());
    EXPECT_EQ(package->GetXcodePath(), "/Applications/Xcode.app");
    EXPECT_EQ(package->GetXcodeSource(), DataModel::XCodeSource::Custom);
    // Comparing the whole set also proves that no variable of the earlier choices stays behind.
    // The sources are stored as lower-case words.
    EXPECT_EQ(Persistent(package), (QHash<QString, QString>{{"EclipsePath", "/opt/eclipse"},
                                                            {"EclipseSource", "custom"},
                                                            {"XcodePath", "/Applications/Xcode.app"},
                                                            {"XcodeSource", "custom"},
                                                            {"NEED_VS2019_INTEGRATION", "1"},
                                                            {"NEED_VS2022_INTEGRATION", "0"},
                                                            {"NEED_VS2022_BuildTools_INTEGRATION", "1"}}));
}

TEST_F(PackageIDETest, EclipseAndXcodePathsAreCheckedBeforeTheyAreStored)
{
    Package* package = AddStudio();
    // A folder is accepted as an installation only with an executable launcher and a configuration
    // folder inside, so both are made here.
    const QString eclipse = root.Path("eclipse-2024");
    TestSupport::WriteFile(eclipse + "/eclipse", "#!/bin/sh\n");
    QFile::setPermissions(eclipse + "/eclipse", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(QDir().mkpath(eclipse + "/configuration"));

    QString error;
    // A refused path leaves the variable unset, not set to the bad path or to an empty text.
    EXPECT_FALSE(package->SetEclipsePath(root.Path("missing/eclipse"), error, true));
    EXPECT_EQ(error, QStringLiteral("[EclipseErrorPathNotFound|Path[%1]]").arg(root.Path("missing/eclipse")));
    EXPECT_FALSE(Variable(package, "EclipsePath").isValid());

    error.clear();
    // An installation folder is kept as its launcher, the program the integration runs.
    const QString launcher = eclipse + "/eclipse";
    EXPECT_TRUE(package->SetEclipsePath(eclipse, error, true));
    EXPECT_TRUE(error.isEmpty());
    // The folder went in and its launcher comes out: eclipse-2024 is stored as
    // eclipse-2024/eclipse, for both ways of asking.
    EXPECT_EQ(package->GetEclipsePath(false), launcher);
    EXPECT_EQ(package->GetEclipsePath(true), launcher);
    // The path the user interface shows is not kept in the state.
    EXPECT_EQ(Persistent(package), (QHash<QString, QString>{{"EclipsePath", launcher}}));
    EXPECT_TRUE(package->SetEclipsePath(launcher, error, false));
    EXPECT_EQ(package->GetEclipsePath(false), launcher);
    // The empty path passes without being looked up on disk; this is how a choice is taken back.
    EXPECT_TRUE(package->SetEclipsePath("", error, false));
    EXPECT_EQ(package->GetEclipsePath(false), "");

    package->SetEclipseSource(DataModel::EclipseSource::Embedded);
    // The source is a value of its own and can be set while the path is empty.
    EXPECT_EQ(package->GetEclipseSource(), DataModel::EclipseSource::Embedded);
    package->SetXcodeSource(DataModel::XCodeSource::Custom);
    EXPECT_EQ(package->GetXcodeSource(), DataModel::XCodeSource::Custom);

    // No Xcode version is found on this system, so no Xcode path is accepted; the empty one is.
    EXPECT_FALSE(package->SetXcodePath(root.Path("Xcode.app"), error));
    // The text of the error is left open here; what counts is that a refusal gives a reason and
    // stores nothing.
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(Variable(package, "XcodePath").isValid());
    EXPECT_TRUE(package->SetXcodePath("", error));
    EXPECT_EQ(package->GetXcodePath(), "");
}

TEST_F(PackageIDETest, AnEmbeddedEclipseIsResolvedInItsComponentsEnvironment)
{
    Package* package = LoadStudio(false);
    InstallClient::ComponentNode* carrier = Node(package, "bramo.studio.eclipse", "24.1.0.118");
    ASSERT_NE(carrier, nullptr);
    // The folder is set on the component itself and not on the package, so the resolved path shows
    // whose variables were used.
    carrier->metaVariables->SetValue(Core::Constants::InstallDir, "/opt/studio");

    InstallClient::IDEIntegrationData data;
    // The bracketed name stands for a variable: with InstallDir set to /opt/studio the path
    // becomes /opt/studio/eclipse.
    data.SetEclipsePath("[InstallDir]/eclipse");
    data.SetEclipseSource(DataModel::EclipseSource::Embedded);
    package->SetIDEIntegrationData(data);
    // Without the carrier nothing is resolved.
    package->ResolveEmbeddedEclipsePath();
    EXPECT_EQ(package->GetEclipsePath(false), "[InstallDir]/eclipse");

    // The node has to be in the data before the data is handed over again, and the resolving comes
    // last. Handing over also puts the unresolved path back, so the result cannot come from the
    // first attempt.
    data.SetEmbeddedEclipseNode(carrier);
    package->SetIDEIntegrationData(data);
    package->ResolveEmbeddedEclipsePath();
    EXPECT_EQ(package->GetEclipsePath(false), "/opt/studio/eclipse");
    // The resolved text replaces the one with the variable, so the state file would record the
    // final path.
    EXPECT_EQ(Persistent(package).value("EclipsePath"), "/opt/studio/eclipse");
}

TEST_F(PackageIDETest, TheUserLogPathTravelsThroughTheStateFile)
{
    Package* package = AddStudio();
    package->SetUserLogFilePath("/var/log/bramo/user.log");
    const QString path = root.Path("state/state.json");
    ASSERT_EQ(package->WriteStateManifest(path), Core::ReturnCode::Success);

    // A second package on the same manifest shares nothing in memory with the first, so the path
    // can reach it through the file alone. It is empty until the state is loaded.
    Package reader(studio->ManifestPath(), installer);
    EXPECT_EQ(reader.GetUserLogFilePath(), "");
    reader.LoadStateManifest(path);
    EXPECT_EQ(reader.GetUserLogFilePath(), "/var/log/bramo/user.log");
    EXPECT_EQ(Persistent(&reader).value("userLogFilePath"), "/var/log/bramo/user.log");
}

} // namespace
