// The sample installed by the shipped installer keeps copies of its payloads in three caches of the machine:
// the download cache, the installer cache and Mervik's package cache. A remove or repair takes what it needs
// from whichever of them holds it whole and needs nothing from the network; an archive's removal reads its
// file list and needs no payload at all; and a repair that succeeds leaves every cached copy whole.

#include "tests/installer/frontend/SampleJobMachine.h"
#include "tests/support/FolderTree.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/SampleState.h"
#include "tests/support/SelfRemovalChild.h"
#include "tests/support/TestContent.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

const QString HelloArchive = QStringLiteral("bramo.sample.hello.zip");

QString DownloadCopy(const SampleJobMachine& machine, const QString& component, const QString& file)
{
    return machine.Path(QStringLiteral("var/cache/bramo/downloads/%1,v=1.0,l=en-us/%2").arg(component, file));
}

QString InstallerCacheCopy(const SampleJobMachine& machine, const QString& component, const QString& file)
{
    return machine.Path(
        QStringLiteral("var/cache/bramo/installer/bramo.installer/bramo.sample.package,v=1.0,l=en-us/%1/%2")
            .arg(component, file));
}

QString PackageCacheCopy(const SampleJobMachine& machine, const QString& component, const QString& file)
{
    return machine.Path(QStringLiteral("var/lib/mervik/packages/%1,v=1.0,l=en-us/%2").arg(component, file));
}

/// The three cached copies of the hello tool's archive, in the order above.
QStringList HelloCopies(const SampleJobMachine& machine)
{
    const QString component = QStringLiteral("bramo.sample.hello");
    return {DownloadCopy(machine, component, HelloArchive),
            InstallerCacheCopy(machine, component, HelloArchive),
            PackageCacheCopy(machine, component, HelloArchive)};
}

/// Spoils a file in place, keeping its size, as a failing disk or a stray write does.
bool Corrupt(const QString& path)
{
    QFile file(path);
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    return file.open(QIODevice::ReadWrite) && file.seek(10) && file.write("XX", 2) == 2;
}

QStringList Silent(const QString& action, const QStringList& more = {})
{
    return QStringList{QStringLiteral("--silent"),
                       QStringLiteral("--action"),
                       action,
                       QStringLiteral("--product-id"),
                       QStringLiteral("bramo.sample"),
                       QStringLiteral("--product-lang"),
                       QStringLiteral("en-us")} +
           more;
}

void ExpectEndedWith(const ProcessResult& result, int code)
{
    const std::string output = ResultReport(result);
    EXPECT_EQ(result.exitCode, code) << output;
    EXPECT_FALSE(result.standardError.contains("AddressSanitizer")) << output;
    EXPECT_FALSE(result.standardError.contains("runtime error")) << output;
}

struct LostCopies
{
    const char* name;
    /// Component folder and file of each cached copy that is gone: "d" the download cache's, "p" Mervik's
    /// package cache's.
    std::vector<std::tuple<char, const char*, const char*>> lost;
};

class OfflineRemoveTest : public ::testing::TestWithParam<LostCopies>
{
};

// Installed over HTTPS, so the installer cache holds the manifests only; then the server is gone and the
// user cleans a cache. The removal takes what it needs from the caches that still hold it.
TEST_P(OfflineRemoveTest, ARemoveAfterAnHttpsInstallNeedsNothingFromTheNetwork)
{
    SampleJobMachine machine;
    ASSERT_TRUE(machine.IsValid());
    std::unique_ptr<LoopbackHttpServer> server;
    QString package;
    const QStringList arguments = machine.PrepareServedRun(server, package, true);
    ASSERT_FALSE(arguments.isEmpty());
    const ProcessResult installed = machine.Installer(arguments, true);
    ASSERT_EQ(installed.exitCode, 0) << ResultReport(installed);
    server.reset();
    for (const auto& [cache, component, file] : GetParam().lost) {
        const QString copy =
            cache == 'd'
                ? DownloadCopy(machine, QString::fromLatin1(component), QString::fromLatin1(file))
                : PackageCacheCopy(machine, QString::fromLatin1(component), QString::fromLatin1(file));
        ASSERT_TRUE(QFile::remove(copy)) << copy.toStdString();
    }

    const ProcessResult removed = machine.Installer(Silent(QStringLiteral("remove")));

    ExpectEndedWith(removed, 0);
    EXPECT_TRUE(removed.standardOutput.contains("The product was removed successfully."))
        << ResultReport(removed);
    EXPECT_FALSE(removed.standardOutput.contains("file download was cancelled")) << ResultReport(removed);
    ASSERT_TRUE(WaitForSelfRemovalChildren(machine.Work(QString())));
    EXPECT_FALSE(QFileInfo::exists(machine.Path(QStringLiteral("opt/bramo-sample"))));
    for (const char* gone : {"opt/bramo-installer", "opt/mervik", "var/lib/mervik/cache.db",
                             "var/lib/mervik/packages", "var/cache/bramo/installer"}) {
        EXPECT_FALSE(QFileInfo::exists(machine.Path(QString::fromLatin1(gone)))) << gone;
    }
    EXPECT_EQ(FilesBelow(machine.Path(QStringLiteral("var/cache/bramo"))), QStringList());
    EXPECT_EQ(UninstallEntries(machine.Path(QString())), QStringList());
    EXPECT_EQ(InstalledMsiProducts(machine.Path(QString())), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Caches, OfflineRemoveTest,
    ::testing::Values(
        // The archive's removal reads its file list; Mervik's package cache has it anyway.
        LostCopies{"TheDownloadCacheLostTheArchive", {{'d', "bramo.sample.hello", "bramo.sample.hello.zip"}}},
        // The setup program runs to remove itself: Mervik's package cache holds it whole.
        LostCopies{"TheDownloadCacheLostTheSetupProgram", {{'d', "bramo.sample.setup", "setup.sh"}}},
        // No cache holds the archive any more, and its removal does not need it.
        LostCopies{"NoCacheHoldsTheArchive",
                   {{'d', "bramo.sample.hello", "bramo.sample.hello.zip"},
                    {'p', "bramo.sample.hello", "bramo.sample.hello.zip"}}}),
    [](const ::testing::TestParamInfo<LostCopies>& info) { return std::string(info.param.name); });

class CacheRepairTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(machine.InstallSample());
        whole =
            Sha256HexOfFile(machine.Work(QStringLiteral("repo/product/bramo.sample.hello/")) + HelloArchive);
        for (const QString& copy : HelloCopies(machine)) {
            ASSERT_EQ(Sha256HexOfFile(copy), whole) << copy.toStdString();
        }
    }
    void ExpectEveryCopyWhole() const
    {
        for (const QString& copy : HelloCopies(machine)) {
            EXPECT_EQ(Sha256HexOfFile(copy), whole) << copy.toStdString();
        }
    }
    void ExpectInstalled() const
    {
        EXPECT_EQ(InstalledSampleFiles(machine.Path(QStringLiteral("opt/bramo-sample"))), SampleFiles());
    }

    SampleJobMachine machine;
    QString whole;
};

// Every cached copy of the archive is spoilt: the installed state alone cannot repair the product and says
// why; the package the repair is given can, and it leaves every cache whole, so the next repair and the
// removal work offline from the caches alone.
TEST_F(CacheRepairTest, ARepairFromThePackageMendsEveryCachedCopy)
{
    for (const QString& copy : HelloCopies(machine)) {
        ASSERT_TRUE(Corrupt(copy)) << copy.toStdString();
    }

    const ProcessResult refused = machine.Installer(Silent(QStringLiteral("repair")));
    ExpectEndedWith(refused, 1);
    EXPECT_TRUE(refused.standardOutput.contains("Integrity check failed")) << ResultReport(refused);
    EXPECT_TRUE(refused.standardOutput.contains("is not correct")) << ResultReport(refused);
    ExpectInstalled();

    const ProcessResult repaired = machine.Installer(
        Silent(QStringLiteral("repair"),
               {QStringLiteral("--package-path"), machine.Work(QStringLiteral("repo/product")),
                QStringLiteral("--product-ver"), QStringLiteral("1.0")}));
    ExpectEndedWith(repaired, 0);
    ExpectEveryCopyWhole();

    ExpectEndedWith(machine.Installer(Silent(QStringLiteral("repair"))), 0);
    ExpectInstalled();
    ExpectEveryCopyWhole();
    const ProcessResult removed = machine.Installer(Silent(QStringLiteral("remove")));
    ExpectEndedWith(removed, 0);
    ASSERT_TRUE(WaitForSelfRemovalChildren(machine.Work(QString())));
    EXPECT_FALSE(QFileInfo::exists(machine.Path(QStringLiteral("opt/bramo-sample"))));
}

// Mervik's package cache still holds the archive whole: the repair from the installed state takes it from
// there and mends the two copies that were spoilt.
TEST_F(CacheRepairTest, ARepairFromTheInstalledStateTakesTheCopyThatIsWhole)
{
    const QStringList copies = HelloCopies(machine);
    ASSERT_TRUE(Corrupt(copies.at(0)));
    ASSERT_TRUE(Corrupt(copies.at(1)));

    const ProcessResult repaired = machine.Installer(Silent(QStringLiteral("repair")));

    ExpectEndedWith(repaired, 0);
    EXPECT_FALSE(repaired.standardOutput.contains("Integrity check failed")) << ResultReport(repaired);
    ExpectInstalled();
    ExpectEveryCopyWhole();
}

} // namespace
} // namespace BramoInstaller::TestSupport
