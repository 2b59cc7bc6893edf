// The size the sample's uninstall entry gives ("EstimatedSize", in KiB) is the size of what is installed:
// the same whether the payloads came from the product folder or from the loopback HTTPS server, and it
// follows a modify that takes a component away or adds one. Through scripts/run-main-job.sh.

#include "tests/support/MainJobFixture.h"
#include "tests/support/SampleState.h"
#include "tests/support/SelfRemovalChild.h"

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

class EstimatedSizeTest : public MainJobFixture
{
protected:
    // The entry's EstimatedSize; -1 without one.
    qint64 EstimatedSize() const
    {
        for (const QString& value : SampleUninstallValues(Path(QString()))) {
            if (value.startsWith(QStringLiteral("EstimatedSize="))) {
                return value.mid(QStringLiteral("EstimatedSize=").size()).toLongLong();
            }
        }
        return -1;
    }
};

TEST_F(EstimatedSizeTest, TheEntrysSizeIsWhatIsInstalledWhereverThePayloadsCameFrom)
{
    ASSERT_TRUE(RunJobSucceeds(QStringLiteral("install"), {QStringLiteral("--installer")}));
    const qint64 local = EstimatedSize();
    EXPECT_GT(local, 0);

    // The themes are the sample's largest component (about 10 KiB).
    ASSERT_TRUE(RunJobSucceeds(QStringLiteral("modify"), {QStringLiteral("--components"),
                                                          QStringLiteral("default:-bramo.sample.themes")}));
    EXPECT_LT(EstimatedSize(), local) << "a modify that takes the themes away";
    ASSERT_TRUE(RunJobSucceeds(QStringLiteral("modify"), {QStringLiteral("--components"),
                                                          QStringLiteral("default:+bramo.sample.themes")}));
    EXPECT_EQ(EstimatedSize(), local) << "a modify that adds them again";

    ASSERT_TRUE(RunJobSucceeds(QStringLiteral("remove")));
    ASSERT_TRUE(WaitForSelfRemovalChildren(work.path()));
    ASSERT_TRUE(RunJobSucceeds(QStringLiteral("install"),
                               {QStringLiteral("--installer"), QStringLiteral("--https")}));
    EXPECT_EQ(EstimatedSize(), local) << "over HTTPS";
}

} // namespace
} // namespace BramoInstaller::TestSupport
