// The installer's state over a real signed installer manifest and the signed studio package: the active
// product, the locations, the consent file and the texts.

#include "installer/engine/Installer.h"
#include "tests/installer/engine/SignedInstallerManifest.h"

#include "core/constants/NameConstants.h"
#include "core/json/JsonDocument.h"
#include "core/log/Log.h"
#include "core/manifest/reader/DisplayReader.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/utils/FileSignature.h"
#include "installer/models/ProductUIModel.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"
#include "installer/packages/UnifiedObjectsPool.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StudioPackage.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TestCertificateAuthority.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

using namespace BramoInstaller;
using namespace BramoInstaller::InstallClient;
using TestSupport::LogCapture;
using TestSupport::StudioPackage;

namespace {

class StateInstaller : public Installer
{
public:
    using Installer::GetMetaVariables;
    using Installer::GetPackagesPool;
    using Installer::GetProductsPool;
    using Installer::GetSharedMetaVariables;
    using Installer::Installer;
};

/// Counts the emissions of one signal of the installer.
struct SignalCount
{
    template <typename Signal> SignalCount(Installer* installer, Signal signal)
    {
        QObject::connect(installer, signal, [this] { ++value; });
    }
    int count() const { return value; }
    int value = 0;
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class InstallerStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.IsValid());
        ASSERT_TRUE(authority.IsValid()) << authority.GetError().toStdString();
        ASSERT_TRUE(authority.InstallRoot(root.TrustDirectory()));
        const QString path = TestSupport::WriteSignedInstallerManifest(root, authority);
        ASSERT_FALSE(path.isEmpty());
        installer = std::make_unique<StateInstaller>(path);
        installer->CreateInstance(QString());
    }

    /// The studio product in the installer's pools, its graph built; installed as asked.
    Product* AddStudio(bool installed)
    {
        studio = std::make_unique<StudioPackage>(root, authority);
        EXPECT_TRUE(studio->IsValid());
        Package* package =
            installer->GetPackagesPool().Add(studio->ManifestPath(), installer->GetSharedMetaVariables());
        package->LoadContent();
        Product* product = installer->GetProductsPool().Add(package, package->GetPackages().front().get());
        EXPECT_EQ(product->LoadGraph(), Core::ReturnCode::Success);
        product->SetInstalled(installed);
        return product;
    }

    int Activate(Core::InstallMode mode)
    {
        return installer->SetActiveProduct(StudioPackage::ProductId(), StudioPackage::ProductVersion(),
                                           StudioPackage::ProductLanguage(), mode);
    }

    /// The studio product active for install, installing into the given folder.
    void ActivateInto(const QString& directory)
    {
        Product* product = AddStudio(false);
        ASSERT_EQ(Activate(Core::InstallMode::Install), 0);
        product->GetGraph()->root->metaVariables->SetValue(Core::Constants::InstallDir, directory);
    }

    QString ConsentFile() const { return root.UserData() + QStringLiteral("/bramo/ulvenor"); }

    TestSupport::TempSystemRoot root;
    TestSupport::TestCertificateAuthority authority{root.Path("ca")};
    std::unique_ptr<StudioPackage> studio;
    std::unique_ptr<StateInstaller> installer;
};

TEST_F(InstallerStateTest, SetActiveProductAnswersByModeAndInstalledState)
{
    struct Case
    {
        bool installed;
        Core::InstallMode mode;
        int expected;
    };
    const Case cases[] = {
        {false, Core::InstallMode::Install, 0},       {true, Core::InstallMode::Install, 1},
        {false, Core::InstallMode::Remove, 2},        {false, Core::InstallMode::Repair, 2},
        {true, Core::InstallMode::Modify, 0},         {true, Core::InstallMode::Download, 0},
        {false, Core::InstallMode::ConsoleWriter, 0}, {true, Core::InstallMode::None, 4},
    };
    Product* product = AddStudio(false);
    for (const Case& entry : cases) {
        product->SetInstalled(entry.installed);
        EXPECT_EQ(Activate(entry.mode), entry.expected)
            << static_cast<int>(entry.mode) << " installed " << entry.installed;
    }
    EXPECT_EQ(installer->SetActiveProduct(QStringLiteral("bramo.other"), QStringLiteral("1.0"), QString(),
                                          Core::InstallMode::Install),
              3);
}

TEST_F(InstallerStateTest, UnsupportedModeIsLoggedAndLeavesNoActiveProduct)
{
    AddStudio(false);
    LogCapture log;
    EXPECT_EQ(Activate(Core::InstallMode::None), 4);
    EXPECT_TRUE(log.Contains(QStringLiteral("Mode 0 is not supported yet.")));
    EXPECT_FALSE(installer->HasActiveProduct());
}

TEST_F(InstallerStateTest, ChoosingTheActiveProductAgainChangesNothingAndResetAlwaysSignals)
{
    AddStudio(false);
    SignalCount changes(installer.get(), &IInstaller::currentProductChanged);
    ASSERT_EQ(Activate(Core::InstallMode::Install), 0);
    ASSERT_EQ(Activate(Core::InstallMode::Install), 0);
    EXPECT_EQ(changes.count(), 1);
    installer->ResetActiveProduct();
    LogCapture log;
    installer->ResetActiveProduct();
    EXPECT_EQ(changes.count(), 3);
    EXPECT_TRUE(log.Contains(QStringLiteral("Active product is set to 'null'")));
}

TEST_F(InstallerStateTest, ThreeArgumentFormKeepsAnInstalledProductInactive)
{
    AddStudio(true);
    EXPECT_EQ(installer->SetActiveProduct(StudioPackage::ProductId(), StudioPackage::ProductVersion(),
                                          StudioPackage::ProductLanguage()),
              1);
    EXPECT_FALSE(installer->HasActiveProduct());
    EXPECT_EQ(installer->GetInstallMode(), Core::InstallMode::None);
    ASSERT_EQ(installer->GetProducts().size(), 1);
    EXPECT_TRUE(installer->GetProducts().front().installed);
}

struct LocationAnswer
{
    SetLocationStatus status = SetLocationStatus::Changed;
    QString requested;
    int count = 0;
};

TEST_F(InstallerStateTest, InstallationLocationRequestsAreCheckedBeforeTheSetter)
{
    const QString current = root.Path("opt/Studio");
    ASSERT_TRUE(QDir().mkpath(current));
    ActivateInto(current);
    LocationAnswer answer;
    QObject::connect(installer.get(), &IInstaller::InstallationLocationProcessed,
                     [&answer](SetLocationStatus status, QString, QString requested, QString, auto) {
                         answer = {status, requested, answer.count + 1};
                     });
    SignalCount requests(installer.get(), &IInstaller::InstallationDirectorySetRequested);

    TestSupport::WriteFile(root.Path("opt/file"), "not a folder");
    installer->SetInstallationLocation(root.Path("opt/file"));
    EXPECT_EQ(answer.status, SetLocationStatus::FailedNoDirectory);

    const QString forbidden = root.Path(QString::fromUtf8("opt/a:\u00A9b"));
    installer->SetInstallationLocation(forbidden);
    EXPECT_EQ(answer.status, SetLocationStatus::NotAllowedSymbolsInPath);
    EXPECT_EQ(answer.requested, forbidden);

    installer->SetInstallationLocation(current + QStringLiteral("/."));
    EXPECT_EQ(answer.status, SetLocationStatus::Changed);
    EXPECT_EQ(answer.requested, current);
    EXPECT_EQ(requests.count(), 0);

    installer->SetInstallationLocation(root.Path("opt/New"));
    EXPECT_EQ(requests.count(), 1);
    const int answered = answer.count;
    installer->SetInstallationLocation(root.Path("opt/Other"));
    EXPECT_EQ(answer.count, answered + 1);
    EXPECT_EQ(answer.status, SetLocationStatus::Skipped);
    EXPECT_EQ(requests.count(), 1);
}

TEST_F(InstallerStateTest, DownloadLocationRefusesForbiddenSymbolsAndFiles)
{
    QList<SetLocationStatus> statuses;
    QObject::connect(installer.get(), &IInstaller::DownloadLocationProcessed,
                     [&statuses](SetLocationStatus status, QString) { statuses.append(status); });
    SignalCount changes(installer.get(), &IInstaller::DownloadLocationChanged);
    TestSupport::WriteFile(root.Path("dl/file"), "x");
    installer->SetDownloadLocation(root.Path(QString::fromUtf8("dl/a:\u00A9b")));
    installer->SetDownloadLocation(root.Path("dl/file"));
    installer->SetDownloadLocation(root.Path("dl/new"));
    installer->SetDownloadLocation(root.Path("dl/new"));
    EXPECT_EQ(statuses, (QList<SetLocationStatus>{SetLocationStatus::FailedInternalError,
                                                  SetLocationStatus::FailedNoDirectory,
                                                  SetLocationStatus::Changed, SetLocationStatus::Changed}));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(installer->GetDefaultDownloadLocation(), root.Path("dl/new"));
}

TEST_F(InstallerStateTest, ConsentFileIsReadByItsFirstLine)
{
    TestSupport::WriteFile(ConsentFile(), "1\n");
    installer->LoadUlvenorConsentStatusFile(true);
    EXPECT_EQ(installer->GetUlvenorConsentStatus(), UlvenorConsentStatus::Yes);
}

TEST_F(InstallerStateTest, UnrecognisedConsentFileChangesNothingAndIsNotSaved)
{
    TestSupport::WriteFile(ConsentFile(), "yes");
    installer->LoadUlvenorConsentStatusFile(false);
    EXPECT_EQ(installer->GetUlvenorConsentStatus(), UlvenorConsentStatus::Unknown);
    installer->SaveUlvenorConsentStatusFile();
    EXPECT_EQ(ReadAll(ConsentFile()), QByteArray("yes"));
}

TEST_F(InstallerStateTest, MissingConsentFileCountsAsNoUnlessKeptUnknown)
{
    installer->LoadUlvenorConsentStatusFile(true);
    EXPECT_EQ(installer->GetUlvenorConsentStatus(), UlvenorConsentStatus::Unknown);
    installer->LoadUlvenorConsentStatusFile(false);
    EXPECT_EQ(installer->GetUlvenorConsentStatus(), UlvenorConsentStatus::No);
    installer->SaveUlvenorConsentStatusFile();
    EXPECT_EQ(ReadAll(ConsentFile()), QByteArray("0"));
}

TEST_F(InstallerStateTest, SavingUnknownWritesNoThroughATemporaryFile)
{
    // A link planted under the file's name is replaced, never written through.
    ASSERT_TRUE(QDir().mkpath(root.UserData() + QStringLiteral("/bramo")));
    const QString elsewhere = root.Path("elsewhere");
    TestSupport::WriteFile(elsewhere, "keep");
    ASSERT_TRUE(QFile::link(elsewhere, ConsentFile()));
    installer->SetUlvenorConsentStatus(UlvenorConsentStatus::Yes);
    installer->SetUlvenorConsentStatus(UlvenorConsentStatus::Unknown);
    LogCapture log;
    installer->SaveUlvenorConsentStatusFile();
    EXPECT_TRUE(
        log.Contains(QStringLiteral("Ulvenor consent status is 'Unknown'. Saving 'No' to file '%1' instead")
                         .arg(ConsentFile())));
    EXPECT_EQ(ReadAll(ConsentFile()), QByteArray("0"));
    EXPECT_FALSE(QFileInfo(ConsentFile()).isSymLink());
    EXPECT_EQ(ReadAll(elsewhere), QByteArray("keep"));
}

TEST_F(InstallerStateTest, SettingTheSameConsentAgainEmitsNothing)
{
    SignalCount changes(installer.get(), &IInstaller::ulvenorConsentStatusChanged);
    installer->SetUlvenorConsentStatus(UlvenorConsentStatus::Yes);
    installer->SetUlvenorConsentStatus(UlvenorConsentStatus::Yes);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(installer->GetUlvenorConsentText().contains(QStringLiteral("bramo/ulvenor")));
    EXPECT_TRUE(installer->GetUlvenorConsentHtmlText().startsWith(QStringLiteral("<p>")));
}

// The wizard's consent page shows the HTML notice, the console the plain one: both name the file the user
// deletes to revoke the consent, as it is on this machine.
TEST_F(InstallerStateTest, BothConsentNoticesNameTheResolvedConsentFile)
{
    for (const QString& notice :
         {installer->GetUlvenorConsentText(), installer->GetUlvenorConsentHtmlText()}) {
        EXPECT_TRUE(notice.contains(ConsentFile())) << notice.toStdString();
        EXPECT_FALSE(notice.contains(QStringLiteral("[LocalApplicationData]"))) << notice.toStdString();
    }
}

TEST_F(InstallerStateTest, NoSplashAnywhereGivesAnEmptyPictureAtFullScale)
{
    const PictureResult picture = installer->GetSplashScreen();
    EXPECT_EQ(picture.picture, QString());
    EXPECT_EQ(picture.scaleFactor, 100);
}

TEST_F(InstallerStateTest, LicenceReplacesAnExistingFileOnlyWhenAskedAndNeverThroughALink)
{
    const QString licence = root.Path("opt/Studio/licence.txt");
    TestSupport::WriteFile(licence, "the terms");
    Product* product = AddStudio(false);
    Core::Json::JsonDocument display;
    ASSERT_EQ(display.ParseJsonString(QStringLiteral(R"({"localized": {"language": "en-us", "title": "Studio",
        "licenseText": {"fileName": "[InstallDir]/licence.txt"}}})")),
              Core::ReturnCode::Success);
    // The studio product names no licence; give its manifest one in memory.
    struct DisplaySetter : DataModel::UnifiedPackageManifest
    {
        using DataModel::UnifiedPackageManifest::SetDisplay;
    };
    (product->GetManifest()->*(&DisplaySetter::SetDisplay))(
        DataModel::DeserializeDisplay(display.GetJsonObject()));
    ASSERT_EQ(Activate(Core::InstallMode::Install), 0);
    product->GetGraph()->root->metaVariables->SetValue(Core::Constants::InstallDir, root.Path("opt/Studio"));
    ASSERT_EQ(QFileInfo(installer->GetLicenseFilePath()), QFileInfo(licence));
    EXPECT_EQ(installer->GetEULAText(), QStringLiteral("the terms"));

    const QString existing = root.Path("saved/existing.txt");
    TestSupport::WriteFile(existing, "mine");
    EXPECT_FALSE(installer->SaveEula(existing, false));
    EXPECT_EQ(ReadAll(existing), QByteArray("mine"));
    // The user agreed to replace it.
    EXPECT_TRUE(installer->SaveEula(existing, true));
    EXPECT_EQ(ReadAll(existing), QByteArray("the terms"));

    const QString target = root.Path("saved/link.txt");
    ASSERT_TRUE(QFile::link(root.Path("saved/absent-target"), target));
    EXPECT_FALSE(installer->SaveEula(target, false));
    EXPECT_FALSE(installer->SaveEula(target, true));
    EXPECT_FALSE(QFileInfo::exists(root.Path("saved/absent-target")));
    EXPECT_TRUE(QFileInfo(target).isSymLink());
    EXPECT_FALSE(installer->SaveEula(root.Path("saved"), true));

    EXPECT_TRUE(installer->SaveEula(root.Path("saved/new/licence.txt"), false));
    EXPECT_EQ(ReadAll(root.Path("saved/new/licence.txt")), QByteArray("the terms"));

    // Saving onto the licence file itself leaves it as it is and succeeds.
    EXPECT_TRUE(installer->SaveEula(licence, false));
    EXPECT_EQ(ReadAll(licence), QByteArray("the terms"));
}

} // namespace

TEST_F(InstallerStateTest, AProductModelChoosesItsProductAndNoModelResetsTheChoice)
{
    AddStudio(false);
    const Index studio{StudioPackage::ProductId(), Core::Version(StudioPackage::ProductVersion()),
                       StudioPackage::ProductLanguage()};
    ProductUIModel model(studio, QStringLiteral("Studio"), StudioPackage::ProductVersion(), QString(), 1,
                         QString(), QString(), QString(), {}, {}, nullptr);

    installer->SetActiveProductByModel(&model, Core::InstallMode::Install);
    EXPECT_TRUE(installer->HasActiveProduct());

    // A model of a product the engine does not know leaves the choice as it was.
    ProductUIModel unknown(
        Index{QStringLiteral("bramo.other"), Core::Version(QStringLiteral("1.0")), QString()},
        QStringLiteral("Other"), QStringLiteral("1.0"), QString(), 1, QString(), QString(), QString(), {}, {},
        nullptr);
    installer->SetActiveProductByModel(&unknown, Core::InstallMode::Install);
    EXPECT_TRUE(installer->HasActiveProduct());

    installer->SetActiveProductByModel(nullptr, Core::InstallMode::Install);
    EXPECT_FALSE(installer->HasActiveProduct());
}
