/*
 * Composes a command line with which unshare opens new namespaces, mounts a small tmpfs over a
 * folder, fills it and then becomes the wanted program. Both Arguments overloads meet in
 * MountArguments and differ only in size and fill. The caller starts Program() with the result, as
 * IsAvailable does for its probe.
 */
#include "tests/support/FullVolume.h"

#include "tests/support/ChildProcess.h"

#include <QTemporaryDir>

namespace BramoInstaller::TestSupport {

namespace {

// Mounts a volume of "$2" bytes over "$1", fills it to the last byte ("$3" is "full") or with "$3" bytes,
// and runs the rest of the arguments there.
const char* const mountAndRun = "mount -t tmpfs -o size=\"$2\",mode=0700 tmpfs \"$1\" || exit 97\n"
                                "if [ \"$3\" = full ]; then\n"
                                "  cat /dev/zero > \"$1/.filler\" 2>/dev/null\n"
                                "elif [ \"$3\" -gt 0 ]; then\n"
                                "  head -c \"$3\" /dev/zero > \"$1/.filler\" || exit 98\n"
                                "fi\n"
                                "shift 3\n"
                                "exec \"$@\"\n";

// The second "sh" becomes $0 of the script, so folder, size and fill arrive as $1 to $3, and after
// "shift 3" only the program and its arguments remain for exec. Exit code 97 marks a failed mount
// and 98 a failed partial fill, both before the program has run.
QStringList MountArguments(const QString& folder, const QString& size, const QString& fill,
                           const QString& program, const QStringList& arguments)
{
    return QStringList{QStringLiteral("--user"),
                       QStringLiteral("--map-root-user"),
                       QStringLiteral("--mount"),
                       QStringLiteral("sh"),
                       QStringLiteral("-c"),
                       QString::fromLatin1(mountAndRun),
                       QStringLiteral("sh"),
                       folder,
                       size,
                       fill,
                       program} +
           arguments;
}

} // namespace

QString FullVolume::Program()
{
    return QStringLiteral("unshare");
}

QStringList FullVolume::Arguments(const QString& folder, const QString& program, const QStringList& arguments)
{
    return MountArguments(folder, QStringLiteral("256k"), QStringLiteral("full"), program, arguments);
}

QStringList FullVolume::Arguments(const QString& folder, qint64 size, qint64 left, const QString& program,
                                  const QStringList& arguments)
{
    // The filler takes what is not to stay free: a size of 1048576 with 65536 left writes 983040
    // bytes. When left equals size the fill is 0 and the script writes no filler.
    return MountArguments(folder, QString::number(size), QString::number(size - left), program, arguments);
}

bool FullVolume::IsAvailable()
{
    // The static keeps the first answer, so the probe runs once per test process.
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
        // The "!" in the probe turns a refused write into exit code 0. A failed mount (97) or an
        // unshare that cannot start (-1) counts as unavailable too.
        return probe.exitCode == 0;
    }();
    return available;
}

} // namespace BramoInstaller::TestSupport
