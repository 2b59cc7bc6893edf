#include "tests/support/BootstrapperMachine.h"
#include "tests/support/TextFile.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace BramoInstaller::TestSupport {
namespace {

// The summary the data manager logs for the installer unit, as "label:value" pairs without the tag.
QStringList InstallerSummary(const QString& log)
{
    const QString tag = QStringLiteral("<Install Unit Data> ");
    QStringList summary;
    bool inside = false;
    for (const QString& line : log.split(QLatin1Char('\n'))) {
        const qsizetype at = line.indexOf(tag);
        if (at < 0) {
            continue;
        }
        const QString message = line.mid(at + tag.size()).trimmed();
        if (message.startsWith(QStringLiteral("Install Unit type")) &&
            message.endsWith(QStringLiteral(":Install Client"))) {
            inside = true;
        } else if (inside && message.startsWith(QStringLiteral("-----"))) {
            break;
        }
        if (inside) {
            // "Install Unit path____:value" -> "Install Unit path:value"
            const qsizetype colon = message.indexOf(QLatin1Char(':'));
            QString label = message.left(colon);
            while (label.endsWith(QLatin1Char('_'))) {
                label.chop(1);
            }
            summary << label.trimmed() + message.mid(colon);
        }
    }
    return summary;
}

struct UnitCase
{
    const char* name;
    std::function<void(BootstrapperMachine&)> prepare;
    QStringList expected;
};

class DataManagerTest : public ::testing::TestWithParam<UnitCase>
{
};

TEST_P(DataManagerTest, ComparesThePackagedUnitWithTheInstalledCopy)
{
    BootstrapperMachine machine;
    ASSERT_TRUE(machine.IsReady()) << machine.GetError().toStdString();
    ASSERT_TRUE(machine.WriteManifest());
    GetParam().prepare(machine);
    machine.Run({QStringLiteral("--silent"), QStringLiteral("--eula"), QStringLiteral("accept")});
    const QStringList summary = InstallerSummary(machine.LatestLog());
    ASSERT_FALSE(summary.isEmpty()) << machine.LatestLog().toStdString();
    for (const QString& line : GetParam().expected) {
        EXPECT_TRUE(summary.contains(line)) << line.toStdString() << "\nin\n"
                                            << summary.join(QLatin1Char('\n')).toStdString();
    }
}

void Damage(const QString& file)
{
    QFile handle(file);
    ASSERT_TRUE(handle.open(QIODevice::Append));
    handle.write(" ");
}

INSTANTIATE_TEST_SUITE_P(
    Units, DataManagerTest,
    ::testing::Values(
        // Installed 3.2.0 against the minimal version 3.2: equal versions count as up to date.
        UnitCase{"InstalledAndUpToDate",
                 [](BootstrapperMachine& m) { ASSERT_TRUE(m.InstallRecordingInstaller(0)); },
                 {QStringLiteral("Install Unit version on the system:3.2.0"),
                  QStringLiteral("Install Unit manifest signature valid:true"),
                  QStringLiteral("File List Manifest is loaded:true"),
                  QStringLiteral("Is installation necessary:false"),
                  QStringLiteral("Is backup necessary:false"),
                  QStringLiteral("Install Unit in the package:false")}},
        UnitCase{"InstalledManifestFailsItsSignature",
                 [](BootstrapperMachine& m) {
                     ASSERT_TRUE(m.InstallRecordingInstaller(0));
                     Damage(m.InstallerFolder() + QStringLiteral("/installer.json"));
                 },
                 {QStringLiteral("Install Unit version on the system:Unknown"),
                  QStringLiteral("Install Unit manifest file exists:true"),
                  QStringLiteral("Install Unit manifest signature valid:false"),
                  QStringLiteral("Is installation necessary:true"),
                  QStringLiteral("Is backup necessary:true")}},
        UnitCase{"FileListFailsItsSignature",
                 [](BootstrapperMachine& m) {
                     ASSERT_TRUE(m.InstallRecordingInstaller(0));
                     Damage(m.InstallerFolder() + QStringLiteral("/filelist.json"));
                 },
                 {QStringLiteral("File List Manifest is loaded:false"),
                  QStringLiteral("File List Manifest signature valid:false"),
                  QStringLiteral("Is installation necessary:true"),
                  QStringLiteral("Is backup necessary:true")}},
        UnitCase{"NotInstalled",
                 [](BootstrapperMachine&) {},
                 {QStringLiteral("Install Unit manifest file exists:false"),
                  QStringLiteral("Is installation necessary:true"),
                  QStringLiteral("Is backup necessary:false"),
                  QStringLiteral("Install Unit backup size:0 byte"),
                  QStringLiteral("Install Unit install size:4096 byte"),
                  QStringLiteral("Install Unit download size:2048 byte")}},
        UnitCase{"ArchiveInThePackage",
                 [](BootstrapperMachine& m) {
                     WriteFile(m.ProgramFolder() +
                                   QStringLiteral("/packages/bramo.installer,v=3.2.0/installer.tar.gz"),
                               "archive");
                 },
                 {QStringLiteral("Install Unit in the package:true")}}),
    [](const ::testing::TestParamInfo<UnitCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace BramoInstaller::TestSupport
