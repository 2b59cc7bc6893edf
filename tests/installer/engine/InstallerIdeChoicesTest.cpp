// The IDE integration choices of the active studio package through the engine: Visual Studio and Build
// Tools versions, Eclipse and Xcode folders and sources, the log block of a run, the Visual Studio
// statistics and the Eclipse folder that earlier installations suggest.

#include "core/constants/NameConstants.h"
#include "core/exception/InvalidOperationException.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/statistics/StatisticsFields.h"
#include "core/utils/FileSignature.h"
#include "installer/packages/IDEIntegrationData.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"
#include "installer/packages/UnifiedObjectsPool.h"
#include "tests/installer/engine/StudioEngineTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TextFile.h"
#include "tests/support/VisualStudioInstanceFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

using namespace BramoInstaller;
using namespace BramoInstaller::InstallClient;
using DataModel::EclipseSource;
using DataModel::IDEType;
using DataModel::XCodeSource;
using TestSupport::LogCapture;

namespace {

// Counts how often one signal of the installer fires. The lambda ignores the arguments, so a
// signal with any argument list fits, but an overloaded one would need its overload chosen by the
// caller. The connection keeps a pointer to this object and is not cut when it goes, so the object
// must not be copied or moved, and the installer must not emit the signal after the counter's
// scope has ended.
struct Emissions
{
    template <typename Signal> Emissions(Installer* installer, Signal signal)
    {
        QObject::connect(installer, signal, [this] { ++count; });
    }
    int count = 0;
};

// Turns the expected exception into its text, so that a test can compare messages. A call that
// does not throw gives a marker that equals no real message, and any other type of exception
// passes through and fails the test.
QString MessageOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Core::InvalidOperationException& exception) {
        return exception.GetMessage();
    }
    return QStringLiteral("<nothing thrown>");
}

// Three fields for each year; only Visual Studio has a States field, Build Tools have versions
// alone. The list serves both the clean-up after each test and the check that nothing was
// collected, so a new year has to be added here or its values leak into later tests.
const QStringList visualStudioStatisticsFields = {
    "buildTools2017Versions", "visualStudio2017Versions", "visualStudio2017States",
    "buildTools2019Versions", "visualStudio2019Versions", "visualStudio2019States",
    "buildTools2022Versions", "visualStudio2022Versions", "visualStudio2022States",
    "buildTools2026Versions", "visualStudio2026Versions", "visualStudio2026States"};

// Tests of the IDE choices over the studio package. The helpers for variables go through that
// package's environment, so a test has to bring the studio into the engine before it uses them.
class InstallerIdeChoicesTest : public TestSupport::StudioEngineTest
{
protected:
    void TearDown() override
    {
        // The statistics table outlives the test.
        for (const QString& field : visualStudioStatisticsFields) {
            Core::Stat::RegField({field, QString()});
        }
    }

    MetaVariables::MetaVariablesManager& Variables() { return *StudioPackageOf()->GetEnvironment(); }

    void SetVariable(const QString& name, const QString& value) { Variables().SetValue(name, value); }

    // An undefined variable and one set to empty text both come back as an empty string. A test
    // that has to tell them apart asks the variant for isValid() instead, as the last test does.
    QString Variable(const QString& name) { return Variables().GetValue(name, false).toString(); }

    // A field that was never registered reads the same as one reset to empty, which is why
    // TearDown can clear by writing an empty value.
    QString Field(const QString& name) { return Core::Stat::FieldsSnapshot().value(name); }

    QString InstancesFolder() const { return root.Path("var/lib/bramo/visualstudio/instances"); }

    // Describes one detected instance. The year is not given: it follows from the major number of
    // the version, as 16.11 counts for 2019 and 17.9 for 2022 in the statistics test. The id also
    // names the instance's folder and display name, and its first letter is used by the tests to
    // fix the reading order.
    void AddVisualStudio(const QString& id, const QString& version, bool buildTools, bool complete = true,
                         bool launchable = true)
    {
        TestSupport::VisualStudioTestInstance instance;
        instance.instanceId = id;
        instance.installationVersion = version;
        instance.displayName = id;
        instance.installationPath = root.Path("opt/vs/" + id);
        // Only Build Tools replace the product id; otherwise the default of the test instance
        // stands for Visual Studio itself.
        if (buildTools) {
            instance.productId = QStringLiteral("Microsoft.VisualStudio.Product.BuildTools");
        }
        instance.isComplete = complete;
        instance.isLaunchable = launchable;
        TestSupport::WriteVisualStudioInstance(InstancesFolder(), instance);
    }

    /// An executable named like Eclipse's launcher.
    QString MakeEclipse(const QString& relative)
    {
        const QString path = root.Path(relative + "/eclipse");
        TestSupport::WriteFile(path, "#!/bin/sh\n");
        // Adds the owner's execute bit to the permissions the file already has; setting the bit
        // alone would take away reading and writing.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return path;
    }

    /// An installed product of its own signed package in the engine's pool, whose state recorded an
    /// Eclipse folder and source at the install date.
    void AddInstalledProduct(const QString& id, const QString& productLine, const QString& installDate,
                             const QString& eclipsePath, const QString& eclipseSource)
    {
        const QString folder = root.Path("cache/" + id);
        const QString manifest = folder + "/packagemanifest.json";
        TestSupport::WriteFile(
            manifest, QStringLiteral(R"({"id": "%1.package", "version": "1.0", "type": "packagemanifest",
                "manifestVersion": "1.3", "buildDate": "2024-01-01T00:00:00Z", "productDisplayVersion": "1",
                "productLineId": "%2", "productLineName": "%2", "productLineVersion": "1",
                "productRelease": "gold",
                "packages": [{"id": "%1", "version": "1.0", "type": "product"}]})")
                          .arg(id, productLine)
                          .toUtf8());
        // Signed only after the final bytes are written, since a later change would break the
        // signature. A failed assertion leaves just this helper, and the calling test goes on
        // without the product.
        ASSERT_TRUE(authority.Sign(manifest, Core::Utils::GetSignatureFilePath(manifest)));
        const QString state = folder + "/state.json";
        TestSupport::WriteFile(state,
                               QStringLiteral(R"({"id": "%1", "version": "1.0", "type": "statemanifest",
                "manifestVersion": "1.0", "installDate": "%2",
                "settings": {"EclipsePath": "%3", "EclipseSource": "%4"}, "packages": []})")
                                   .arg(id, installDate, eclipsePath, eclipseSource)
                                   .toUtf8());
        Package* package = installer->GetPackagesPool().Add(manifest, installer->GetSharedMetaVariables());
        package->LoadStateManifest(state);
        // Makes sure that the state was really read. Without it the recorded Eclipse folder would
        // be missing and a test could pass or fail for the wrong reason.
        ASSERT_NE(package->GetStateManifest(), nullptr);
        // The manifest above lists a single package, of type product, so the front entry is the
        // product itself.
        Product* product = installer->GetProductsPool().Add(package, package->GetPackages().front().get());
        // No installation has run, so the mark is set by hand.
        product->SetInstalled(true);
    }
};

TEST_F(InstallerIdeChoicesTest, WithoutAnActivePackageTheChoicesThrowAndEclipseCountsAsAvailable)
{
    const QString noPackage = QStringLiteral("<Installer>: Current package is not initialized.");
    const Core::Version version(QStringLiteral("2022"));
    // No studio is activated in this test. Getters and setters of each kind of choice are
    // collected as functions, so that all of them are held to the same message.
    const std::function<void()> calls[] = {
        [&] { installer->GetIDEsToIntegrate(); },
        [&] { installer->GetVisualStudioVersions(); },
        [&] { installer->GetMissingVisualStudioVersions(); },
        [&] { installer->SetVisualStudioVersionSelected(version, true); },
        [&] { installer->IsVisualStudioBuildToolsVersionSelected(version); },
        [&] { installer->SetEclipsePath(QStringLiteral("/opt/eclipse")); },
        [&] { installer->SetEclipseSource(EclipseSource::Custom); },
        [&] { installer->HasEclipsePluginsOfKind1(); },
        [&] { installer->GetXcodeVersionRanges(); },
        [&] { installer->SetXcodePath(QStringLiteral("/Applications/Xcode.app")); },
    };
    for (const auto& call : calls) {
        EXPECT_EQ(MessageOf(call), noPackage);
    }
    // The one question here that is answered without a package: it returns true instead of
    // throwing.
    EXPECT_TRUE(installer->IsEclipseIntegrationAvailable());
}

TEST_F(InstallerIdeChoicesTest, IdeNamesAreTranslatedKeysAndAnUnknownKindIsLogged)
{
    // The expected texts are the bracketed keys themselves; a version is passed along as a
    // parameter, such as Version[2022] after the bar.
    EXPECT_EQ(installer->GetIDEName(IDEType::Eclipse), QStringLiteral("[IDENameEclipse]"));
    EXPECT_EQ(installer->GetIDEName(IDEType::VisualStudioBuildTools),
              QStringLiteral("[IDENameVisualStudioBuildTools]"));
    EXPECT_EQ(installer->GetIDEName(IDEType::Xcode), QStringLiteral("[IDENameXcode]"));
    EXPECT_EQ(installer->GetVisualStudioName(QStringLiteral("2022")),
              QStringLiteral("[IDENameVisualStudioVersion|Version[2022]]"));
    EXPECT_EQ(installer->GetVisualStudioBuildToolsName(QStringLiteral("2019")),
              QStringLiteral("[IDENameVisualStudioBuildToolsVersion|Version[2019]]"));
    LogCapture log;
    // A number outside the named kinds gives an empty name and an error in the log, not an
    // exception.
    EXPECT_EQ(installer->GetIDEName(static_cast<IDEType>(7)), QString());
    EXPECT_TRUE(log.LeveledMessages().contains(QStringLiteral("ERROR : Name for IDE type 7 is not defined")));
}

TEST_F(InstallerIdeChoicesTest, VisualStudioVersionsAreTheDefinedVariablesAndOnlyOneIsSelected)
{
    ActivateStudio(Core::InstallMode::Install);
    // A year is offered when its variable is defined, whatever its value, and selected when the
    // value is 1. Here 2022 is 1 and 2019 is 0, so both are listed but only 2022 is selected; 2026
    // is defined for Build Tools alone and stays out of the Visual Studio list.
    SetVariable(Core::Constants::NEED_VS2022_INTEGRATION, "1");
    SetVariable(Core::Constants::NEED_VS2019_INTEGRATION, "0");
    SetVariable(Core::Constants::NEED_VS2026_BuildTools_INTEGRATION, "0");
    const Core::Version v2019(QStringLiteral("2019"));
    const Core::Version v2022(QStringLiteral("2022"));
    const Core::Version v2026(QStringLiteral("2026"));

    // The list comes in ascending order although 2022 was defined before 2019.
    EXPECT_EQ(installer->GetVisualStudioVersions(), (QList<Core::Version>{v2019, v2022}));
    EXPECT_FALSE(installer->IsVisualStudioVersionSelected(v2019));
    EXPECT_TRUE(installer->IsVisualStudioVersionSelected(v2022));
    EXPECT_EQ(installer->GetVisualStudioBuildToolsVersions(), (QList<Core::Version>{v2026}));

    // Connected after the variables are prepared, so just the two setter calls below are counted.
    // Each setter has its own signal, and neither count may include the other's.
    Emissions visualStudio(installer.get(), &IInstaller::selectedVisualStudioVersionsChanged);
    Emissions buildTools(installer.get(), &IInstaller::selectedVisualStudioBuildToolsVersionsChanged);
    installer->SetVisualStudioVersionSelected(v2019, true);
    installer->SetVisualStudioBuildToolsVersionSelected(v2026, true);
    EXPECT_EQ(Variable(Core::Constants::NEED_VS2019_INTEGRATION), QStringLiteral("1"));
    EXPECT_TRUE(installer->IsVisualStudioBuildToolsVersionSelected(v2026));
    EXPECT_EQ(visualStudio.count, 1);
    EXPECT_EQ(buildTools.count, 1);
}

TEST_F(InstallerIdeChoicesTest, IntegrationDataOfThePackageAnswersTheRangesAndPluginKinds)
{
    ActivateStudio(Core::InstallMode::Install);
    IDEIntegrationData data;
    data.AddMissingVisualStudioVersion(Core::Version(QStringLiteral("2026")));
    data.AddIncompleteVisualStudioVersion(Core::Version(QStringLiteral("2019")));
    data.AddEclipseVersionRange(Core::VersionRange(QStringLiteral("[4.20,5.0)")));
    data.AddXcodeVersionRange(Core::VersionRange(QStringLiteral("[15.0,16.0)")));
    data.AddEclipsePluginTarget(1);
    // The data has to be complete before it is handed to the package, as the installer's answers
    // below are read from there.
    StudioPackageOf()->SetIDEIntegrationData(data);

    EXPECT_EQ(installer->GetMissingVisualStudioVersions(),
              QList<Core::Version>{Core::Version(QStringLiteral("2026"))});
    EXPECT_EQ(installer->GetIncompleteVisualStudioVersions(),
              QList<Core::Version>{Core::Version(QStringLiteral("2019"))});
    EXPECT_EQ(installer->GetEclipseVersionRanges(), data.GetEclipseVersionRanges());
    EXPECT_EQ(installer->GetXcodeVersionRanges(), data.GetXcodeVersionRanges());
    // Only target 1 was added above, so kind 0 is absent and kind 1 present.
    EXPECT_FALSE(installer->HasEclipsePluginsOfKind0());
    EXPECT_TRUE(installer->HasEclipsePluginsOfKind1());
    EXPECT_FALSE(installer->HasEclipsePath());
}

TEST_F(InstallerIdeChoicesTest, EclipsePathIsCheckedByThePackageAndTheSamePathIsOnlyAcknowledged)
{
    ActivateStudio(Core::InstallMode::Install);
    Emissions changed(installer.get(), &IInstaller::eclipsePathChanged);
    Emissions processed(installer.get(), &IInstaller::eclipsePathProcessed);
    QStringList rejections;
    QObject::connect(installer.get(), &IInstaller::eclipsePathRejected,
                     [&rejections](QString message) { rejections << message; });

    // Three calls in a fixed order: a missing file is rejected and leaves the path empty, a real
    // launcher is taken over, and the same launcher once more is only acknowledged. The counters
    // run through all three, so the final values are one change, one acknowledgement and one
    // rejection.
    const QString missing = root.Path("opt/none/eclipse");
    EXPECT_FALSE(installer->SetEclipsePath(missing));
    // An assertion, because front() on an empty list is not allowed.
    ASSERT_EQ(rejections.size(), 1);
    EXPECT_TRUE(rejections.front().contains(missing)) << rejections.front().toStdString();
    EXPECT_EQ(installer->GetEclipsePath(false), QString());

    const QString eclipse = MakeEclipse("opt/eclipse");
    EXPECT_TRUE(installer->SetEclipsePath(eclipse));
    EXPECT_EQ(installer->GetEclipsePath(false), eclipse);
    EXPECT_EQ(installer->GetEclipsePath(true), eclipse);
    EXPECT_EQ(changed.count, 1);
    EXPECT_EQ(processed.count, 0);

    EXPECT_TRUE(installer->SetEclipsePath(eclipse));
    EXPECT_EQ(changed.count, 1);
    // The repeated path still returns true, but it raises eclipsePathProcessed in place of
    // eclipsePathChanged, so a listener gets an answer without a change being reported.
    EXPECT_EQ(processed.count, 1);
    EXPECT_EQ(rejections.size(), 1);
}

TEST_F(InstallerIdeChoicesTest, XcodePathAndBothSourcesSignalOnlyAChange)
{
    ActivateStudio(Core::InstallMode::Install);
    Emissions xcodeChanged(installer.get(), &IInstaller::xcodePathChanged);
    Emissions xcodeRejected(installer.get(), &IInstaller::xcodePathRejected);
    Emissions eclipseSource(installer.get(), &IInstaller::eclipseSourceChanged);
    Emissions xcodeSource(installer.get(), &IInstaller::xcodeSourceChanged);

    // Setting the path that is already there, still empty at this point, succeeds without a
    // signal. The missing application after it is refused, and the stored path stays empty.
    EXPECT_TRUE(installer->SetXcodePath(installer->GetXcodePath()));
    EXPECT_FALSE(installer->SetXcodePath(root.Path("Applications/Xcode.app")));
    EXPECT_EQ(installer->GetXcodePath(), QString());
    EXPECT_EQ(xcodeChanged.count, 0);
    EXPECT_EQ(xcodeRejected.count, 1);

    // Each source is set twice and may signal once. The count of 1 also relies on the starting
    // value being a different one, as the first call would otherwise be silent too.
    installer->SetEclipseSource(EclipseSource::Embedded);
    installer->SetEclipseSource(EclipseSource::Embedded);
    installer->SetXcodeSource(XCodeSource::Custom);
    installer->SetXcodeSource(XCodeSource::Custom);
    EXPECT_EQ(eclipseSource.count, 1);
    EXPECT_EQ(xcodeSource.count, 1);
    EXPECT_EQ(installer->GetEclipseSource(), EclipseSource::Embedded);
    EXPECT_EQ(installer->GetXcodeSource(), XCodeSource::Custom);
    // The choice is kept in the package's variables as lower-case text, not as a number.
    EXPECT_EQ(Variable(Core::Constants::EclipseSource), QStringLiteral("embedded"));
}

TEST_F(InstallerIdeChoicesTest, TheRunLogListsTheChosenIdesInOrder)
{
    ActivateStudio(Core::InstallMode::Install);
    const QString eclipse = MakeEclipse("opt/eclipse");
    ASSERT_TRUE(installer->SetEclipsePath(eclipse));
    installer->SetEclipseSource(EclipseSource::Custom);
    // The years are set out of order to show that the log sorts them: 2022 comes before 2026, and
    // Visual Studio before Build Tools. 2019 is defined but not selected, so it must not appear.
    SetVariable(Core::Constants::NEED_VS2019_INTEGRATION, "0");
    SetVariable(Core::Constants::NEED_VS2026_INTEGRATION, "1");
    SetVariable(Core::Constants::NEED_VS2022_INTEGRATION, "1");
    SetVariable(Core::Constants::NEED_VS2017_BuildTools_INTEGRATION, "1");

    LogCapture log;
    installer->LogIDEIntegration();
    const QStringList expected = {
        QStringLiteral("Product will be (un)integrated with the following IDEs:"),
        QStringLiteral("Eclipse IDE* (path %1)").arg(eclipse),
        QStringLiteral("[IDENameVisualStudioVersion|Version[2022]]"),
        QStringLiteral("[IDENameVisualStudioVersion|Version[2026]]"),
        QStringLiteral("[IDENameVisualStudioBuildToolsVersion|Version[2017]]"),
        QStringLiteral("End of IDE list."),
    };
    QStringList block = log.Messages();
    // Drops unrelated messages and keeps the order and any repeats of the expected lines, so a
    // swapped or doubled line still fails. A line that is not expected is dropped as well, which
    // is why Xcode gets a check of its own below.
    block.erase(std::remove_if(block.begin(), block.end(),
                               [&expected](const QString& line) { return !expected.contains(line); }),
                block.end());
    EXPECT_EQ(block, expected);
    EXPECT_FALSE(log.Contains(QStringLiteral("Xcode*")));
}

TEST_F(InstallerIdeChoicesTest, VisualStudioStatisticsCountTheSupportedYearsOfTheDetectedInstances)
{
    ActivateStudio(Core::InstallMode::Install);
    IDEIntegrationData data;
    // A year counts as supported when it is reported missing as well as when its variable is
    // defined. This makes 2022 and 2019 the supported years of Visual Studio, and 2026 that of
    // Build Tools.
    data.AddMissingVisualStudioVersion(Core::Version(QStringLiteral("2022")));
    StudioPackageOf()->SetIDEIntegrationData(data);
    SetVariable(Core::Constants::NEED_VS2019_INTEGRATION, "0");
    SetVariable(Core::Constants::NEED_VS2026_BuildTools_INTEGRATION, "1");
    // Instances are read in the order of their file names.
    AddVisualStudio("a-old", "14.0.25431.01", false);
    AddVisualStudio("b-bt2019", "16.11.34931.43", true);
    AddVisualStudio("c-vs2022", "17.9.34607.119", false);
    AddVisualStudio("d-vs2022", "17.4.33103.184", false, false, false);
    AddVisualStudio("e-bt2026", "18.0.11111.16", true);
    AddVisualStudio("f-vs2017", "15.9.28307.1", false);
    // Left over from an earlier collection, as it were. 2017 is not supported here, so the
    // instance f-vs2017 must not be counted and the old value has to be cleared.
    Core::Stat::RegField({"visualStudio2017Versions", "stale"});

    installer->CollectVisualStudioStatistics(true);
    // A Build Tools instance of a year without Build Tools integration counts as Visual Studio of its year.
    EXPECT_EQ(Field("visualStudio2019Versions"), QStringLiteral("16.11.34931.43"));
    EXPECT_EQ(Field("buildTools2019Versions"), QString());
    // Instances of the same year are joined with a semicolon in reading order, c before d.
    EXPECT_EQ(Field("visualStudio2022Versions"), QStringLiteral("17.9.34607.119;17.4.33103.184"));
    EXPECT_EQ(
        Field("visualStudio2022States"),
        QStringLiteral("17.9.34607.119-completeAndLaunchable;17.4.33103.184-incompleteAndNotLaunchable"));
    EXPECT_EQ(Field("buildTools2026Versions"), QStringLiteral("18.0.11111.16"));
    EXPECT_EQ(Field("visualStudio2017Versions"), QString());
    EXPECT_EQ(Field("visualStudio2017States"), QString());

    // Once a field holds a value, only a forced collection reads the machine again.
    AddVisualStudio("g-vs2019", "16.0.28729.10", false);
    installer->CollectVisualStudioStatistics(false);
    EXPECT_EQ(Field("visualStudio2019Versions"), QStringLiteral("16.11.34931.43"));
    installer->CollectVisualStudioStatistics(true);
    // g sorts after b, so its lower version number still comes second: the order follows the
    // files, not the versions.
    EXPECT_EQ(Field("visualStudio2019Versions"), QStringLiteral("16.11.34931.43;16.0.28729.10"));
}

TEST_F(InstallerIdeChoicesTest, VisualStudioStatisticsStayEmptyWithoutSupportedVersions)
{
    ActivateStudio(Core::InstallMode::Install);
    // The package is active but defines no year and reports none missing, so even a complete 2022
    // instance is not counted and the old value of its field is emptied.
    AddVisualStudio("c-vs2022", "17.9.34607.119", false);
    Core::Stat::RegField({"visualStudio2022Versions", "stale"});
    installer->CollectVisualStudioStatistics(true);
    for (const QString& field : visualStudioStatisticsFields) {
        EXPECT_EQ(Field(field), QString()) << field.toStdString();
    }
}

TEST_F(InstallerIdeChoicesTest, EclipseDefaultIsTheLatestChoiceOfTheOwnLineElseOfTheLatestLineSorted)
{
    ActivateStudio(Core::InstallMode::Install);
    const auto defaultPath = [this] {
        return Variable(Core::Constants::EclipseDefaultPath);
    };
    // alpha and zeta share the latest date, and zeta is added first so that the order of adding
    // cannot decide. beta is older. none has the newest date but no recorded source, so it is
    // passed over. The spelling Custom counts like custom.
    AddInstalledProduct("bramo.zeta", "bramo.zeta", "2024-03-01T10:00:00Z", "/opt/zeta/eclipse", "custom");
    AddInstalledProduct("bramo.alpha", "bramo.alpha", "2024-03-01T10:00:00Z", "/opt/alpha/eclipse", "Custom");
    AddInstalledProduct("bramo.beta", "bramo.beta", "2024-01-01T10:00:00Z", "/opt/beta/eclipse", "custom");
    AddInstalledProduct("bramo.none", "bramo.none", "2025-01-01T10:00:00Z", "/opt/none/eclipse", "");
    installer->FetchLatestEclipsePath();
    // Equal latest dates: the smallest product line id, whatever order a hash would give.
    EXPECT_EQ(defaultPath(), QStringLiteral("/opt/alpha/eclipse"));

    // Both products belong to the studio's own line and are older than those above, yet that line
    // takes precedence. Within it the later date wins, so June beats May, and the second fetch
    // replaces the default set by the first.
    AddInstalledProduct("bramo.studio.old", "bramo.studio", "2023-05-01T10:00:00Z", "/opt/old/eclipse",
                        "embedded");
    AddInstalledProduct("bramo.studio.new", "bramo.studio", "2023-06-01T10:00:00Z", "/opt/new/eclipse",
                        "custom");
    installer->FetchLatestEclipsePath();
    EXPECT_EQ(defaultPath(), QStringLiteral("/opt/new/eclipse"));
}

TEST_F(InstallerIdeChoicesTest, EclipseDefaultIsLeftAloneOutsideInstallMode)
{
    // In install mode this product would supply a default, as in the test above, so an undefined
    // variable at the end can only come from the mode.
    AddInstalledProduct("bramo.alpha", "bramo.alpha", "2024-03-01T10:00:00Z", "/opt/alpha/eclipse", "custom");
    AddStudio(true);
    ASSERT_EQ(installer->SetActiveProduct(
                  TestSupport::StudioPackage::ProductId(), TestSupport::StudioPackage::ProductVersion(),
                  TestSupport::StudioPackage::ProductLanguage(), Core::InstallMode::Modify),
              0);
    installer->FetchLatestEclipsePath();
    // Checks that the variable was never defined, which comparing with an empty string could not
    // show.
    EXPECT_FALSE(Variables().GetValue(Core::Constants::EclipseDefaultPath, false).isValid());
}

} // namespace
