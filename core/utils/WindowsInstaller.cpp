#include "core/utils/WindowsInstaller.h"

#include "core/log/Log.h"
#include "core/platform/InstalledProducts.h"
#include "core/platform/MsiPackage.h"
#include "core/platform/MsiProductRemoval.h"
#include "core/platform/MsiProductSetup.h"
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

// Message codes of a run, as the handler receives them.
constexpr int ActionStartMessage = 0;
constexpr int InstallStartMessage = 13;
constexpr int InstallEndMessage = 14;

void Send(const WindowsInstallerMessageHandler* handler, int code, const QVector<QString>& fields)
{
    if (handler != nullptr && handler->callback != nullptr) {
        handler->callback(handler->user, code, &fields);
    }
}

/// Frames one installer call with the messages of a run: its start, the file action, its end and the result.
template <typename Call>
quint32 Run(const WindowsInstallerMessageHandler* handler, const QString& product, const QString& action,
            const QString& description, Call call)
{
    Send(handler, InstallStartMessage, {QString(), product});
    Send(handler, ActionStartMessage, {QString(), action, description, QString()});
    const quint32 result = call();
    Send(handler, InstallEndMessage, {QString(), product, QString::number(result)});
    Send(handler, WindowsInstaller::ResultMessage, {QString::number(result)});
    return result;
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

quint32 WindowsInstaller::Install(const QString& packagePath, const QString& properties,
                                  const WindowsInstallerMessageHandler* handler)
{
    const QString nativePath = QDir::toNativeSeparators(packagePath);
    return Run(handler, QFileInfo(nativePath).baseName(), QStringLiteral("InstallFiles"),
               QStringLiteral("Copying new files"), [&] {
                   return Platform::MsiProductSetup::Install(nativePath, properties,
                                                             LogFilePath(QString(), nativePath));
               });
}

quint32 WindowsInstaller::Remove(const QString& productCode, const QString& commandLine,
                                 const WindowsInstallerMessageHandler* handler)
{
    return Run(handler, productCode, QStringLiteral("RemoveFiles"), QStringLiteral("Removing files"), [&] {
        return Platform::MsiProductRemoval::Remove(productCode, commandLine,
                                                   LogFilePath(productCode, QString()));
    });
}

quint32 WindowsInstaller::Configure(const QString& productCode, const QString& commandLine,
                                    const WindowsInstallerMessageHandler* handler)
{
    return Run(
        handler, productCode, QStringLiteral("InstallFiles"), QStringLiteral("Copying new files"), [&] {
            const QString log = LogFilePath(productCode, QString());
            if (!commandLine.isEmpty()) {
                LogInfo(QStringLiteral(
                            "<WindowsInstaller> Configure of %1 keeps the recorded properties, not: %2")
                            .arg(productCode, commandLine));
            }
            return Platform::MsiProductSetup::Reinstall(productCode, log);
        });
}

quint32 WindowsInstaller::Reinstall(const QString& packagePath, const WindowsInstallerMessageHandler* handler)
{
    const QString nativePath = QDir::toNativeSeparators(packagePath);
    if (!QFileInfo::exists(nativePath)) {
        LogError(QStringLiteral("File doesn't exist: ") + nativePath);
        return Platform::MsiProductSetup::InstallFailure;
    }
    const QString productCode = GetProductCode(nativePath);
    if (productCode.isEmpty() || !IsInstalled(productCode)) {
        LogError(QStringLiteral("Product is not installed: ") + nativePath);
        return Platform::MsiProductSetup::InstallFailure;
    }
    return Run(
        handler, productCode, QStringLiteral("InstallFiles"), QStringLiteral("Copying new files"), [&] {
            return Platform::MsiProductSetup::Reinstall(productCode, LogFilePath(productCode, nativePath));
        });
}

QString WindowsInstaller::GetProductCode(const QString& packagePath) const
{
    const std::unique_ptr<Platform::MsiPackage> package =
        Platform::MsiPackage::Open(QDir::toNativeSeparators(packagePath));
    return package ? package->ProductCode() : QString();
}

bool WindowsInstaller::IsInstalled(const QString& productCode) const
{
    return !productCode.isEmpty() && Platform::InstalledProducts::Find(productCode).has_value();
}

} // namespace BramoInstaller::Core::Utils
