// The sample's bootstrapper run silently over the real installer and Mervik with a licence that is not
// accepted: the run is refused in the installer's words with the installer's code before its first step,
// so that no tool is laid down that no product would ever take away again.

#include "tests/installer/frontend/SampleJobMachine.h"
#include "tests/support/FolderTree.h"
#include "tests/support/NewestLog.h"

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

TEST(DeclinedLicenceTest, ASilentRunWithoutAcceptedLicenceIsRefusedBeforeItsFirstStepAndLaysNothing)
{
    SampleJobMachine machine;
    ASSERT_TRUE(machine.IsValid());
    const QString prepared = machine.PrepareRepository();
    ASSERT_TRUE(prepared.isEmpty()) << prepared.toStdString();
    const QString bootstrapper = machine.Work(QStringLiteral("repo/bootstrapper/bootstrapper"));
    const QStringList before = SnapshotOf(machine.Path(QString()));

    const QList<QStringList> answers = {
        {QStringLiteral("--silent")},
        {QStringLiteral("--silent"), QStringLiteral("--eula"), QStringLiteral("decline")},
        {QStringLiteral("--silent"), QStringLiteral("--action"), QStringLiteral("install")},
        {QStringLiteral("--cli"), QStringLiteral("--eula"), QStringLiteral("decline")},
        {QStringLiteral("--silent"), QStringLiteral("--action"), QStringLiteral("modify")},
    };
    for (const QStringList& arguments : answers) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const ProcessResult refused = machine.Program(bootstrapper, arguments);
        EXPECT_EQ(refused.exitCode, 3) << ResultReport(refused);
        EXPECT_TRUE(refused.standardOutput.contains("The end-user license agreement has not been accepted."))
            << ResultReport(refused);
        EXPECT_EQ(SnapshotOf(machine.Path(QString())), before);
        const QString log =
            NewestLogText(machine.Work(QStringLiteral("tmp")), QStringLiteral("bootstrapper."));
        EXPECT_FALSE(log.contains(QStringLiteral("Step '"))) << log.toStdString();
    }
}

} // namespace
} // namespace BramoInstaller::TestSupport
