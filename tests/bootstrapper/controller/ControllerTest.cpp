#include "bootstrapper/Bootstrapper.h"
#include "bootstrapper/InstallClientArguments.h"
#include "core/commandline/BootstrapperInstallerCommandLineParser.h"
#include "tests/support/BootstrapperMachine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TextFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace BramoInstaller::Bootstrapper {
namespace {

using namespace TestSupport;

struct ProxyCase
{
    QString host;
    ushort port;
    QString login;
    QString password;
    QString text;
};

TEST(BootstrapperProxyTest, TheProxyTextCarriesHostPortAndCredentialsAfterTheScheme)
{
    BootstrapperMachine machine;
    ASSERT_TRUE(machine.IsReady()) << machine.GetError().toStdString();
    ASSERT_TRUE(machine.WriteManifest());
    LogCapture log;
    Bootstrapper bootstrapper;
    QList<bool> statuses;
    QObject::connect(&bootstrapper, &Bootstrapper::connectionStatusUpdated, [&](bool ok) { statuses << ok; });

    // Without units there is no address to test: nothing is configured and the status is false.
    bootstrapper.SetProxySettings(false, QStringLiteral("proxy.local"), 3128, QString(), QString());
    EXPECT_TRUE(bootstrapper.GetProxy().isEmpty());

    ASSERT_TRUE(bootstrapper.LoadDataFrom(machine.ManifestPath()));
    const std::vector<ProxyCase> cases = {
        {QStringLiteral("proxy.local"), 0, QString(), QString(), QStringLiteral("proxy.local")},
        {QStringLiteral("proxy.local"), 3128, QString(), QString(), QStringLiteral("proxy.local:3128")},
        {QStringLiteral("https://proxy.local"), 8080, QStringLiteral("user"), QStringLiteral("pw"),
         QStringLiteral("https://user:pw@proxy.local:8080")},
        {QStringLiteral("http://proxy.local"), 0, QStringLiteral("u"), QStringLiteral("p"),
         QStringLiteral("http://u:p@proxy.local")},
        {QStringLiteral("proxy.local"), 3128, QStringLiteral("u"), QStringLiteral("p"),
         QStringLiteral("u:p@proxy.local:3128")},
        {QString(), 3128, QStringLiteral("u"), QStringLiteral("p"), QString()},
    };
    for (const ProxyCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        bootstrapper.SetProxySettings(false, c.host, c.port, c.login, c.password);
        EXPECT_EQ(bootstrapper.GetProxy(), c.text);
    }
    // Every call reports; nothing leaves this machine, so the check fails each time.
    EXPECT_EQ(statuses, QList<bool>(cases.size() + 1, false));
    bootstrapper.ClearProxy();
    EXPECT_TRUE(bootstrapper.GetProxy().isEmpty());
    EXPECT_FALSE(log.Contains(QStringLiteral("user:pw")));
}

struct ArgumentCase
{
    const char* name;
    QStringList given;
    QString packagesPath;
    bool packageManifestBesideProgram;
    bool cliRequired;
    QStringList expected;
};

class InstallClientArgumentsTest : public ::testing::TestWithParam<ArgumentCase>
{
};

TEST_P(InstallClientArgumentsTest, AreTheBootstrappersOwnWithWhatTheInstallerNeedsAdded)
{
    const ArgumentCase& c = GetParam();
    LogCapture log;
    QTemporaryDir folder;
    if (c.packageManifestBesideProgram) {
        WriteFile(folder.filePath(QStringLiteral("packages/packagemanifest.json")), "{}");
    }
    Core::CommandLine::BootstrapperInstallerCommandLineParser parser;
    const QStringList arguments = QStringList{QStringLiteral("/opt/setup/bootstrapper")} + c.given;
    ASSERT_TRUE(parser.Parse(arguments));
    InstallClientArgumentInput input;
    input.applicationArguments = arguments;
    input.logFolder = QStringLiteral("/logs");
    input.productId = QStringLiteral("bramo.studio");
    input.productVersion = QStringLiteral("24.1");
    input.packagesPath = c.packagesPath;
    input.applicationFolder = folder.path();
    input.cliRequired = c.cliRequired;
    QStringList expected = c.expected;
    expected.replaceInStrings(QStringLiteral("<app>"), folder.path());
    EXPECT_EQ(BuildInstallClientArguments(parser, input), expected);
}

const QStringList LogAndProduct = {QStringLiteral("--log-dir"),     QStringLiteral("/logs"),
                                   QStringLiteral("--product-id"),  QStringLiteral("bramo.studio"),
                                   QStringLiteral("--product-ver"), QStringLiteral("24.1")};

INSTANTIATE_TEST_SUITE_P(
    Cases, InstallClientArgumentsTest,
    ::testing::Values(
        ArgumentCase{"UnknownOptionsAndTheirValuesAndEveryProxyGo",
                     {QStringLiteral("--silent"), QStringLiteral("--bogus"), QStringLiteral("value"),
                      QStringLiteral("--proxy"), QStringLiteral("u:p@h:1"), QStringLiteral("--PROXY=u:p@h:1"),
                      QStringLiteral("--other=1"), QStringLiteral("--install-dir"),
                      QStringLiteral("/opt/bogus-dir")},
                     QString(),
                     false,
                     true,
                     QStringList{QStringLiteral("--silent"), QStringLiteral("--install-dir"),
                                 QStringLiteral("/opt/bogus-dir")} +
                         LogAndProduct},
        ArgumentCase{"AGivenProductAndLogFolderStay",
                     {QStringLiteral("--cli"), QStringLiteral("--log-dir"), QStringLiteral("/mine"),
                      QStringLiteral("--product-id"), QStringLiteral("p")},
                     QString(),
                     false,
                     true,
                     {QStringLiteral("--cli"), QStringLiteral("--log-dir"), QStringLiteral("/mine"),
                      QStringLiteral("--product-id"), QStringLiteral("p")}},
        ArgumentCase{"AGivenPackagePathEqualToTheControllersStays",
                     {QStringLiteral("--silent"), QStringLiteral("--package-path"), QStringLiteral("/pkg")},
                     QStringLiteral("/pkg"),
                     false,
                     true,
                     QStringList{QStringLiteral("--silent"), QStringLiteral("--package-path"),
                                 QStringLiteral("/pkg")} +
                         LogAndProduct},
        ArgumentCase{"AnotherPackagePathReplacesTheGivenOne",
                     {QStringLiteral("--package-path=/old"), QStringLiteral("--silent")},
                     QStringLiteral("/selected"),
                     false,
                     true,
                     QStringList{QStringLiteral("--silent")} + LogAndProduct +
                         QStringList{QStringLiteral("--package-path"), QStringLiteral("/selected")}},
        ArgumentCase{"ThePackagesFolderBesideTheProgramWhenItHoldsAPackageManifest",
                     {QStringLiteral("--silent")},
                     QString(),
                     true,
                     true,
                     QStringList{QStringLiteral("--silent")} + LogAndProduct +
                         QStringList{QStringLiteral("--package-path"), QStringLiteral("<app>/packages")}},
        ArgumentCase{"AWindowRunThatNeedsTheConsoleAsksForItImplicitly",
                     {},
                     QString(),
                     false,
                     true,
                     LogAndProduct + QStringList{QStringLiteral("--cli"), QStringLiteral("--property"),
                                                 QStringLiteral("ImplicitCLI=1")}},
        ArgumentCase{"AWindowRunWithoutConsole", {}, QString(), false, false, LogAndProduct}),
    [](const ::testing::TestParamInfo<ArgumentCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace BramoInstaller::Bootstrapper
