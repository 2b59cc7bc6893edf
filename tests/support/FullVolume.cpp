#include "tests/support/FullVolume.h"

#include "tests/support/ChildProcess.h"

#include <QTemporaryDir>

namespace BramoInstaller::TestSupport {

namespace {

// Mounts the volume over "$1", fills it to the last byte and runs the rest of the arguments there.
const char* const mountAndRun = "mount -t tmpfs -o size=256k,mode=0700 tmpfs \"$1\" || exit 97\n"
                                "cat /dev/zero > \"$1/.filler\" 2>/dev/null\n"
                                "shift\n"
                                "exec \"$@\"\n";

} // namespace

QString FullVolume::Program()
{
    return QStringLiteral("unshare");
}

QStringList FullVolume::Arguments(const QString& folder, const QString& program, const QStringList& arguments)
{
    return QStringList{QStringLiteral("--user"),
                       QStringLiteral("--map-root-user"),
                       QStringLiteral("--mount"),
                       QStringLiteral("sh"),
                       QStringLiteral("-c"),
                       QString::fromLatin1(mountAndRun),
                       QStringLiteral("sh"),
                       folder,
                       program} +
           arguments;
}

bool FullVolume::IsAvailable()
{
    static const bool available = [] {
        QTemporaryDir folder;
        if (!folder.isValid()) {
            return false;
        }
        // Full, the volume refuses even a one-byte file.
        const ProcessResult probe = RunProcess(
            Program(),
            Arguments(folder.path(), QStringLiteral("sh"),
                      {QStringLiteral("-c"), QStringLiteral("! printf x > \"$0/probe\""), folder.path()}));
        return probe.exitCode == 0;
    }();
    return available;
}

} // namespace BramoInstaller::TestSupport
