// A link planted below the system root that points outside it, on the way to a product's installation
// folder: whether the folder comes from the signed manifest or from --install-dir, the shipped installer
// refuses it and writes nothing through the link.

#include "tests/installer/frontend/SampleJobMachine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

class PlantedLinkTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(outside.isValid());
        ASSERT_NO_FATAL_FAILURE(machine.InstallSample());
    }

    SampleJobMachine machine;
    QTemporaryDir outside{QStringLiteral("/tmp/bramo-planted-link-XXXXXX")};
};

TEST_P(PlantedLinkTest, ALinkOutOfTheRootOnTheWayToTheInstallationFolderIsRefused)
{
    const bool fromCommandLine = GetParam();
    const QString package = machine.MakeOtherProduct(QStringLiteral("linked"));
    ASSERT_FALSE(package.isEmpty());
    // The manifest's own folder is the link itself; the command line names a folder below another one.
    const QString link =
        machine.Path(fromCommandLine ? QStringLiteral("opt/planted") : QStringLiteral("opt/bramo-other"));
    ASSERT_TRUE(QFile::link(outside.path(), link));
    QStringList arguments;
    if (fromCommandLine) {
        arguments << QStringLiteral("--install-dir") << link + QStringLiteral("/product");
    }

    const ProcessResult result = machine.Installer(
        QStringList{QStringLiteral("--silent"), QStringLiteral("--action"), QStringLiteral("install"),
                    QStringLiteral("--eula"), QStringLiteral("accept"), QStringLiteral("--package-path"),
                    package, QStringLiteral("--product-id"), QStringLiteral("bramo.other"),
                    QStringLiteral("--product-ver"), QStringLiteral("1.0"), QStringLiteral("--product-lang"),
                    QStringLiteral("en-us")} +
        arguments);

    const std::string output = (result.standardOutput + result.standardError).toStdString();
    EXPECT_EQ(result.exitCode, 1) << output;
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList())
        << output;
}

INSTANTIATE_TEST_SUITE_P(Folders, PlantedLinkTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "FromTheCommandLine" : "FromTheManifest");
                         });

} // namespace
} // namespace BramoInstaller::TestSupport
