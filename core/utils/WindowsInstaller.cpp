#include "core/utils/WindowsInstaller.h"

#include "core/log/Log.h"
#include "core/platform/MsiProductRemoval.h"
#include "core/utils/PathValidation.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <chrono>

namespace BramoInstaller::Core::Utils {

namespace {

QString TimeStamp()
{
    const auto ticks = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd.hh.mm.ss.zzz")) +
           QStringLiteral("%1").arg(ticks % 1000, 3, 10, QLatin1Char('0'));
}

void Report(const WindowsInstallerMessageHandler* handler, quint32 result)
{
    if (handler != nullptr && handler->callback != nullptr) {
        const QVector<QString> fields{QString::number(result)};
        handler->callback(handler->user, WindowsInstaller::ResultMessage, &fields);
    }
}

} // namespace

QString WindowsInstaller::LogFilePath(const QString& label, const QString& packagePath)
{
    if (label.isEmpty() && packagePath.isEmpty()) {
        return QStringLiteral("msi.log");
    }
    const QString mainLog = Log::GetLogFilePath(false);
    QString folder = mainLog.isEmpty() ? QString() : QFileInfo(mainLog).absolutePath();
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
    }
    const QString name = packagePath.isEmpty() ? label : QFileInfo(packagePath).baseName();
    if (!QFileInfo::exists(folder) && !IsPathMaliciousRecursive(folder)) {
        QDir().mkpath(folder);
    }
    return QDir::toNativeSeparators(
        QDir(folder).filePath(QStringLiteral("msi.%1.%2.log").arg(name, TimeStamp())));
}

quint32 WindowsInstaller::Remove(const QString& productCode, const QString& commandLine,
                                 const WindowsInstallerMessageHandler* handler)
{
    const quint32 result =
        Platform::MsiProductRemoval::Remove(productCode, commandLine, LogFilePath(productCode, QString()));
    Report(handler, result);
    return result;
}

} // namespace BramoInstaller::Core::Utils
