#include "core/utils/MsiResult.h"

#include <QHash>

#include <atomic>

namespace BramoInstaller::Core::Utils {

namespace {

thread_local quint32 lastResult = 0;
std::atomic<MsiErrorReporter> reporter{nullptr};

} // namespace

quint32 CheckMsiResult(quint32 result)
{
    lastResult = result;
    return result;
}

quint32 CheckMsiResult(quint32 result, const char* function, const char* call, const char* file, int line,
                       const char* prefix)
{
    lastResult = result;
    const MsiErrorReporter report = reporter.load();
    if (result == 0 || report == nullptr) {
        return result;
    }
    QString message = MsiResultMessage(result);
    if (message.isEmpty()) {
        message = QStringLiteral("Unknown error");
    }
    const QString start =
        prefix != nullptr && *prefix != '\0' ? QString::fromUtf8(prefix) : QStringLiteral("Error: ");
    report(QStringLiteral("%1 error code: %2 (%3), call: %4, function:%5, file:%6, line:%7\n")
               .arg(start)
               .arg(result)
               .arg(message, QString::fromUtf8(call), QString::fromUtf8(function), QString::fromUtf8(file))
               .arg(line));
    return result;
}

quint32 GetLastMsiResult()
{
    return lastResult;
}

MsiErrorReporter SetMsiErrorReporter(MsiErrorReporter next)
{
    return reporter.exchange(next);
}

QString MsiResultMessage(quint32 result)
{
    static const QHash<quint32, QString> messages = {
        {6, QStringLiteral("The handle is invalid.")},
        {87, QStringLiteral("The parameter is incorrect.")},
        {234, QStringLiteral("More data is available.")},
        {259, QStringLiteral("No more data is available.")},
        {1603, QStringLiteral("Fatal error during installation.")},
        {1605, QStringLiteral("This action is only valid for products that are currently installed.")},
        {1607, QStringLiteral("This component is not registered.")},
        {1608, QStringLiteral("Unknown property.")},
        {1615, QStringLiteral("The SQL query syntax is invalid or unsupported.")},
        {1619, QStringLiteral("This installation package could not be opened. Verify that the package exists "
                              "and that you can access it.")},
        {1620, QStringLiteral("This installation package could not be opened. It is not a valid Windows "
                              "Installer package.")},
        {1627, QStringLiteral("Function failed during execution.")},
        {1639, QStringLiteral("Invalid command line argument.")},
    };
    return messages.value(result);
}

} // namespace BramoInstaller::Core::Utils
