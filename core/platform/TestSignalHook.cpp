#include "core/platform/TestSignalHook.h"

#include "core/log/Log.h"

#include <QByteArray>

#include <signal.h>

namespace BramoInstaller::Platform {

void TestSignalHook::RaiseAt(const char* moment)
{
    const QByteArray asked = qgetenv("BRAMO_TEST_SIGNAL_AT");
    const qsizetype separator = asked.lastIndexOf(':');
    if (separator <= 0 || asked.left(separator) != moment) {
        return;
    }
    bool ok = false;
    const int number = asked.mid(separator + 1).toInt(&ok);
    if (!ok || number <= 0) {
        return;
    }
    Core::LogWarning(QStringLiteral("<TestSignalHook> Signal %1 is raised at '%2'")
                         .arg(number)
                         .arg(QString::fromLatin1(moment)));
    ::raise(number);
}

} // namespace BramoInstaller::Platform
