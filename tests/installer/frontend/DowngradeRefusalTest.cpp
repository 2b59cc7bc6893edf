// A signed older version of an installed product, installed with the shipped installer over the newer one
// in the same folder: the silent run refuses it and changes nothing, whichever unit kinds its components
// have and whether or not the folder is named on the command line.

#include "tests/installer/frontend/SampleJobMachine.h"
#include "tests/support/SqliteCli.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

struct OlderInstall
{
    const char* name;
    bool namesFolder; // --install-dir with the installed product's folder
};

void PrintTo(const OlderInstall& install, std::ostream* out)
{
    *out << install.name;
}

class DowngradeRefusalTest : public ::testing::TestWithParam<OlderInstall>
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(machine.InstallSample());
        const ProcessResult newer = machine.InstallVersion(QStringLiteral("2.0"));
        ASSERT_EQ(newer.exitCode, 0) << newer.standardOutput.toStdString();
    }
    QStringList Components() const
    {
        return RunSqlite(
            machine.Path(QStringLiteral("var/lib/mervik/cache.db")),
            QStringLiteral("SELECT id || ' ' || version || ' ' || type FROM component ORDER BY id, "
                           "version;"));
    }
    QStringList UninstallVersion() const
    {
        return RunSqlite(
            machine.Path(QStringLiteral("var/lib/bramo/registry/machine.db")),
            QStringLiteral("SELECT v.data FROM registry_keys k JOIN registry_values v ON v.key = "
                           "k.id WHERE k.name = 'BramoSample' AND v.name = 'DisplayVersion';"));
    }

    SampleJobMachine machine;
};

TEST_P(DowngradeRefusalTest, TheOlderVersionIsRefusedAndNothingChanges)
{
    const QStringList before = Components();
    ASSERT_EQ(before.size(), 6);
    QStringList arguments;
    if (GetParam().namesFolder) {
        arguments << QStringLiteral("--install-dir") << machine.Path(QStringLiteral("opt/bramo-sample"));
    }

    const ProcessResult older = machine.InstallVersion(QStringLiteral("1.0"), arguments);

    const std::string output = (older.standardOutput + older.standardError).toStdString();
    EXPECT_EQ(older.exitCode, 1) << output;
    EXPECT_TRUE(older.standardOutput.contains("2.0")) << output;
    EXPECT_EQ(Components(), before) << output;
    EXPECT_EQ(UninstallVersion(), QStringList{QStringLiteral("2.0")});
    EXPECT_TRUE(QFileInfo::exists(machine.Path(QStringLiteral("opt/bramo-sample/bin/hello"))));
}

INSTANTIATE_TEST_SUITE_P(Runs, DowngradeRefusalTest,
                         ::testing::Values(OlderInstall{"DefaultFolder", false},
                                           OlderInstall{"FolderOnTheCommandLine", true}),
                         [](const ::testing::TestParamInfo<OlderInstall>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace BramoInstaller::TestSupport
