/*
 * Takes one package through three runs on the same machine: an install under the limit that must
 * leave nothing behind, the same install without the limit, and a remove. The order matters, since
 * the second install shows that the failed one left nothing in its way and gives the remove
 * something to delete.
 */
#include "tests/support/MervikMachine.h"
#include "tests/support/MervikPackage.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

// A run whose file-size limit (ulimit -f) is smaller than a file it lays out: the write fails like a full
// disk would, instead of the kernel's SIGXFSZ ending the process with the install half done.
TEST(FileSizeLimitTest, AWritePastTheLimitFailsWithTheInputOutputCodeAndRollsBack)
{
    MervikMachine mervik;
    ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString();
    MervikPackage package;
    package.items = {ArchiveItem::File(QStringLiteral("small.txt"), "small\n"),
                     ArchiveItem::File(QStringLiteral("big.bin"), QByteArray(4 * 1024 * 1024, 'x')),
                     ArchiveItem::File(QStringLiteral("last.txt"), "last\n")};
    const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), package);
    const QString cache = mervik.DataFolder() + QStringLiteral("/packages/bramo.pkg,v=1.0,l=en-us");

    PackageRunOptions limited;
    // The limit is 1 MiB: the 6 bytes of small.txt fit, the 4 MiB of big.bin do not. prlimit
    // applies it to this run alone, not to the test process.
    limited.launcher =
        QStringList{QStringLiteral("prlimit"), QStringLiteral("--fsize=1048576"), QStringLiteral("--")};
    ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest, limited);
    EXPECT_EQ(result.exitCode, 18) << result.standardError.toStdString();
    const QString log = mervik.LatestLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Rolling back step"))) << log.toStdString();
    // This file is within the limit, so its own size cannot explain why it is missing.
    EXPECT_FALSE(QFileInfo::exists(mervik.Machine().Path(QStringLiteral("opt/pkg/small.txt"))));
    EXPECT_FALSE(QFileInfo::exists(mervik.Machine().Path(QStringLiteral("opt/pkg/big.bin"))));
    EXPECT_FALSE(QFileInfo::exists(cache));
    EXPECT_TRUE(mervik.Owners().isEmpty());

    result = mervik.RunPackage(QStringLiteral("install"), manifest);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    // The full size shows that the file was written whole, not cut at 1 MiB.
    EXPECT_EQ(QFileInfo(mervik.Machine().Path(QStringLiteral("opt/pkg/big.bin"))).size(), 4 * 1024 * 1024);
    result = mervik.RunPackage(QStringLiteral("remove"), manifest);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_FALSE(QFileInfo::exists(mervik.Machine().Path(QStringLiteral("opt/pkg"))));
}

} // namespace
} // namespace BramoInstaller::TestSupport
