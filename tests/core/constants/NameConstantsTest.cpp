#include "core/constants/NameConstants.h"
#include "tests/support/EventWait.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QCoreApplication>
#include <QProcess>

using namespace BramoInstaller::Core::Constants;

namespace {

struct NameCase
{
    const QString* constant;
    const char* text;
};

void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

class NameConstantsTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(NameConstantsTest, HoldsItsText)
{
    EXPECT_EQ(*GetParam().constant, QString::fromUtf8(GetParam().text));
}

// Composite names, built at start-up from the constants before them.
INSTANTIATE_TEST_SUITE_P(
    Composed, NameConstantsTest,
    ::testing::Values(NameCase{&BootstrapperManifestName, "bootstrapper.json"},
                      NameCase{&DownloadConfigManifestName, "downloadconfig.json"},
                      NameCase{&BootstrapperManifestFileName, "bootstrapper.json"},
                      NameCase{&MakerFolderNameLower, "bramo"},
                      NameCase{&InstallerCacheTemplate, "[UserHome]/Bramo/InstallerCache"},
                      NameCase{&CompanyFolderTemplate, "[LocalApplicationData]/Bramo Corporation"},
                      NameCase{&DownloadFolderTemplate, "[Downloads]/Bramo"},
                      NameCase{&VS2017_BuildTools_InstallDir, "VS2017_BuildTools_InstallDir"},
                      NameCase{&VS2019_Running_CurrentUser, "VS2019_Running_CurrentUser"},
                      NameCase{&VS2022_BuildTools_VC_Installed, "VS2022_BuildTools_VC_Installed"},
                      NameCase{&VS2026_VC_Installed, "VS2026_VC_Installed"},
                      NameCase{&NEED_VS2026_INTEGRATION, "NEED_VS2026_INTEGRATION"},
                      NameCase{&NEED_VS2022_BuildTools_INTEGRATION, "NEED_VS2022_BuildTools_INTEGRATION"},
                      NameCase{&VS_Running_OtherUsers, "VS_Running_OtherUsers"},
                      NameCase{&DefaultLocaleName, "en-us"}));

TEST(NameConstantsTableTest, ResponseCodeNamesEndWithAnEmptyEntry)
{
    ASSERT_EQ(ResponseCodeNames.size(), 13u);
    EXPECT_EQ(ResponseCodeNames[0], QStringLiteral("RC_OK"));
    EXPECT_EQ(ResponseCodeNames[7], QStringLiteral("RC_AUTORIZATION_ERROR"));
    EXPECT_EQ(ResponseCodeNames[11], QStringLiteral("RC_REQUESTED_CONTENT_ERROR"));
    EXPECT_TRUE(ResponseCodeNames[12].isEmpty());
}

TEST(NameConstantsTableTest, LogSeparatorLineIsOneHundredDashes)
{
    EXPECT_EQ(LogSeparatorLine, QString(100, QLatin1Char('-')));
}

TEST(NameConstantsTableTest, VisualStudioVersionsOldestFirst)
{
    EXPECT_EQ(VisualStudioVersionNames, QStringList({"VS2017", "VS2019", "VS2022", "VS2026"}));
}

// Runs only in the child that CurrentUiLocaleNameIsTheSystemLocaleInManifestForm starts with a German locale.
TEST(NameConstantsLocaleChild, DISABLED_CurrentUiLocaleNameFollowsTheSystemLocale)
{
    const QByteArray expected = qgetenv("BRAMO_TEST_EXPECTED_UI_LOCALE");
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(CurrentUiLocaleName, QString::fromUtf8(expected));
    EXPECT_EQ(DefaultLocaleName, QStringLiteral("en-us"));
}

TEST(NameConstantsTableTest, CurrentUiLocaleNameIsTheSystemLocaleInManifestForm)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    environment.insert(QStringLiteral("BRAMO_TEST_EXPECTED_UI_LOCALE"), QStringLiteral("de-de"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=NameConstantsLocaleChild.*")});
    ASSERT_TRUE(child.waitForFinished(BramoInstaller::TestSupport::PatientWaitMs));
    const QByteArray output = child.readAllStandardOutput();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

} // namespace
