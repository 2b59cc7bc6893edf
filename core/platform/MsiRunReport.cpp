#include "core/platform/MsiRunReport.h"

#include "core/platform/WindowsInstaller.h"

#include <QDateTime>
#include <QTextStream>

namespace BramoInstaller::Platform {

namespace {

constexpr quint32 IconError = 0x10;
constexpr quint32 IconWarning = 0x30;
// Progress message field 1: reset the bar to a total, or advance it.
const QString ProgressReset = QStringLiteral("0");
const QString ProgressIncrement = QStringLiteral("2");

} // namespace

MsiRunReport::MsiRunReport()
{
    const WindowsInstaller::LogSetting setting = WindowsInstaller::CurrentLog();
    if (setting.path.isEmpty()) {
        return;
    }
    logAll = (setting.mode & WindowsInstaller::LogModeVerbose) != 0;
    logErrors = logAll || (setting.mode & WindowsInstaller::LogModeError) != 0;
    log.setFileName(setting.path);
    const bool append = (setting.attributes & WindowsInstaller::LogAttributeAppend) != 0;
    if (logErrors) {
        log.open(QIODevice::WriteOnly | QIODevice::Text | (append ? QIODevice::Append : QIODevice::Truncate));
    }
}

void MsiRunReport::Write(const QString& text, bool error)
{
    if (log.isOpen() && (logAll || (error && logErrors))) {
        QTextStream(&log) << QDateTime::currentDateTime().toString(QStringLiteral("[hh:mm:ss:zzz] ")) << text
                          << "\n";
    }
}

void MsiRunReport::Start(const QString& productName, const QString& productCode)
{
    WindowsInstaller::PostMessage(InstallStart, {QString(), productName, productCode});
    // Language 1033 and code page 1252 of the messages that follow.
    WindowsInstaller::PostMessage(
        CommonData, {QString(), QStringLiteral("0"), QStringLiteral("1033"), QStringLiteral("1252")});
}

quint32 MsiRunReport::End(const QString& productName, const QString& productCode, quint32 result)
{
    WindowsInstaller::PostMessage(InstallEnd, {QString(), productName, productCode, QString::number(result)});
    return result;
}

quint32 MsiRunReport::Line(const QString& text, quint32 result)
{
    Write(text, false);
    WindowsInstaller::PostMessage(Info, {text});
    return result;
}

void MsiRunReport::Fail(int number, const QString& text)
{
    Write(QStringLiteral("Error %1. %2").arg(number).arg(text), true);
    WindowsInstaller::PostMessage(Error | IconError,
                                  {QStringLiteral("Error [1]. [2]"), QString::number(number), text});
}

void MsiRunReport::Warn(const QString& text)
{
    Write(QStringLiteral("Warning: ") + text, false);
    WindowsInstaller::PostMessage(Warning | IconWarning, {text});
}

void MsiRunReport::BeginAction(const QString& action, const QString& description, const QString& dataTemplate,
                               qint64 totalTicks)
{
    Write(QStringLiteral("Action start: %1.").arg(action), false);
    WindowsInstaller::PostMessage(ActionStart, {QString(), action, description, dataTemplate});
    WindowsInstaller::PostMessage(Progress, {QString(), ProgressReset, QString::number(totalTicks),
                                             QStringLiteral("0"), QStringLiteral("0")});
}

void MsiRunReport::ActionItem(const QStringList& data, qint64 ticks)
{
    WindowsInstaller::PostMessage(ActionData, QStringList{QString()} + data);
    WindowsInstaller::PostMessage(Progress, {QString(), ProgressIncrement, QString::number(ticks),
                                             QStringLiteral("0"), QStringLiteral("0")});
}

} // namespace BramoInstaller::Platform
