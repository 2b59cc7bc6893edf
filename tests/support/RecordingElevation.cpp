#include "tests/support/RecordingElevation.h"

#include "tests/support/ScriptFile.h"
#include "tests/support/TextFile.h"

#include <QFile>

namespace BramoInstaller::TestSupport {

void UseRecordingElevation(TempSystemRoot& machine, bool grantAdministrator, int exitCode)
{
    const QString script = machine.Path(QStringLiteral("elevate"));
    const QString role =
        grantAdministrator ? QStringLiteral("BRAMO_ROLE=admin\nexport BRAMO_ROLE\n") : QString();
    // The environment is cleared as the real elevators clear it, keeping only what the test machine needs.
    const QString clearedRun = QStringLiteral(
        "kept=()\n"
        "while IFS= read -r -d '' entry; do\n"
        "    case \"${entry%%=*}\" in\n"
        "    BRAMO_PROXY) ;;\n"
        "    PATH|HOME|USER|LOGNAME|TMPDIR|LANG|LC_*|XDG_*|QT_*|*SAN_OPTIONS|LD_LIBRARY_PATH|BRAMO_*)\n"
        "        kept+=(\"$entry\") ;;\n"
        "    esac\n"
        "done < <(env -0)\n"
        "exec env -i \"${kept[@]}\" \"$@\"");
    WriteScript(script,
                QStringLiteral("printf '%s\\n' \"$@\" >> '%1.recorded'\n"
                               "printf '%s' \"${BRAMO_PROXY-}\" > '%1.proxy'\n%2%3")
                    .arg(script, role, exitCode < 0 ? clearedRun : QStringLiteral("exit %1").arg(exitCode))
                    .toUtf8(),
                QByteArray("/bin/bash"));
    machine.Environment().Set("BRAMO_ELEVATION_COMMAND", QFile::encodeName(script));
}

QStringList RecordedElevation(const TempSystemRoot& machine)
{
    return ReadLines(machine.Path(QStringLiteral("elevate.recorded")));
}

QString RecordedElevationProxy(const TempSystemRoot& machine)
{
    QFile file(machine.Path(QStringLiteral("elevate.proxy")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace BramoInstaller::TestSupport
