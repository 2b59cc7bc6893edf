// A program started from its checked descriptor is listed as its own file: its argv[0] is the real path,
// followed by its arguments, in the environment it was given, while the descriptor decides what runs.

#include "installer/operations/VerifiedProgramStart.h"
#include "core/utils/FileChecksum.h"
#include "tests/support/EventWait.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestCheckSum.h"
#include "tests/support/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace BramoInstaller::InstallClient::Operations {
namespace {

using TestSupport::PollUntil;

// The NUL-separated entries of /proc/PID/NAME.
QStringList ProcEntries(qint64 pid, const char* name)
{
    return TestSupport::ReadEntries(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)),
                                    QLatin1Char('\0'));
}

TEST(VerifiedProgramStartTest, TheChildIsListedUnderItsRealPathWithItsArgumentsAndEnvironment)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString program = folder.filePath(QStringLiteral("waiter"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
    const QList<DataModel::CheckSum> checksums{
        TestSupport::MakeCheckSum(Core::ChecksumAlgorithm::sha256,
                                  Core::Utils::CalculateFileHash(program, QCryptographicHash::Sha256))};
    TestSupport::ScopedEnvironment environment;
    environment.Set("BRAMO_TEST_INHERITED", "1");
    QProcessEnvironment given;
    given.insert(QStringLiteral("BRAMO_TEST_GIVEN"), QStringLiteral("1"));

    for (const bool ownEnvironment : {false, true}) {
        SCOPED_TRACE(ownEnvironment ? "with an environment of its own" : "with the inherited environment");
        QProcess process;
        process.setArguments({QStringLiteral("30")});
        if (ownEnvironment) {
            process.setProcessEnvironment(given);
        }
        ASSERT_TRUE(VerifiedProgramStart::Start(process, program, checksums));
        const qint64 pid = process.processId();
        // The start is reported once the exec closed the child's descriptors, a moment before the kernel
        // has set up the new program's arguments: until then the listing reads empty.
        PollUntil([pid] { return !ProcEntries(pid, "cmdline").isEmpty(); });
        EXPECT_EQ(ProcEntries(pid, "cmdline"), (QStringList{program, QStringLiteral("30")}));
        EXPECT_EQ(QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget(), program);
        const QStringList variables = ProcEntries(pid, "environ");
        EXPECT_EQ(variables.contains(QStringLiteral("BRAMO_TEST_INHERITED=1")), !ownEnvironment);
        EXPECT_EQ(variables.contains(QStringLiteral("BRAMO_TEST_GIVEN=1")), ownEnvironment);
        process.kill();
        EXPECT_TRUE(process.waitForFinished(30000));
    }
}

} // namespace
} // namespace BramoInstaller::InstallClient::Operations
