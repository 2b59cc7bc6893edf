#include "core/utils/WindowsInstaller.h"

#include "core/log/Log.h"
#include "core/platform/WindowsInstaller.h"
#include "core/utils/CInstaller.h"
#include "core/utils/PathValidation.h"
#include "core/utils/WindowsInstallerProduct.h"
#include "core/utils/WindowsInstallerUiHandler.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <chrono>

namespace BramoInstaller::Core::Utils {

namespace {

constexpr quint32 InstallFailure = 1603;
constexpr int InstallLevelDefault = 0;
constexpr int InstallStateDefault = 5;
constexpr int InstallStateAbsent = 2;
/// Package, shortcuts, user data, machine data, older-version files and missing files.
constexpr quint32 ReinstallMode = 0x786;

MsiString Wide(const QString& text)
{
    return text.toStdU16String();
}

QString Narrow(const MsiString& text)
{
    return QString::fromStdU16String(text);
}

QString TimeStamp()
{
    const auto ticks = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd.hh.mm.ss.zzz")) +
           QStringLiteral("%1").arg(ticks % 1000, 3, 10, QLatin1Char('0'));
}

/// One installer call with the process settings it needs: no internal user interface, the message handler
/// behind the external one, and the verbose log; the previous external handler comes back afterwards.
template <typename Call>
quint32 Run(const WindowsInstallerMessageHandler* handler, const QString& logPath, Call call)
{
    const CInstaller installer;
    // What an earlier call left untaken is not this run's cause.
    WindowsInstaller::TakeLastError();
    installer.SetInternalUI(Platform::WindowsInstaller::UiLevelNone);
    CInstaller::ExternalUiRecordHandler previous = nullptr;
    installer.SetExternalUIRecord(&WindowsInstallerUiHandler::Handle,
                                  WindowsInstallerUiHandler::MessageFilter,
                                  const_cast<WindowsInstallerMessageHandler*>(handler), &previous);
    installer.EnableLog(Platform::WindowsInstaller::LogModeVerbose, Wide(logPath),
                        Platform::WindowsInstaller::LogAttributeAppend);
    const quint32 result = call(installer);
    if (handler != nullptr && handler->callback != nullptr) {
        const QVector<QString> fields{QString::number(result)};
        handler->callback(handler->user, WindowsInstaller::ResultMessage, &fields);
    }
    installer.SetExternalUIRecord(previous, WindowsInstallerUiHandler::MessageFilter, nullptr, nullptr);
    return result;
}

/// The component sets of "A;B,C": the combinations, each a list of component codes; empty pieces dropped.
QList<QStringList> Combinations(const QString& componentSet)
{
    QList<QStringList> combinations;
    for (const QString& combination : componentSet.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList codes = combination.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (!codes.isEmpty()) {
            combinations.append(codes);
        }
    }
    return combinations;
}

bool PassesFilter(const QString& path, const QString& filter)
{
    if (filter.isEmpty()) {
        return true;
    }
    if (filter == QLatin1String("+")) {
        return !path.isEmpty();
    }
    return path.startsWith(filter);
}

/// The clients of one component whose path passes the filter: product code -> component path.
QMap<QString, QString> AcceptedClients(const QString& component, const QString& filter)
{
    LogInfo(QStringLiteral("Analyzing guid : ") + component);
    const CInstaller installer;
    QMap<QString, QString> accepted;
    for (const MsiString& client : installer.ComponentClients(Wide(component))) {
        const QString product = Narrow(client);
        if (filter.isEmpty()) {
            LogInfo(QStringLiteral("Found client : ") + product);
        }
        const QString path = Narrow(installer.ComponentPath(client, Wide(component)));
        if (PassesFilter(path, filter)) {
            accepted.insert(product, path);
        }
    }
    return accepted;
}

std::shared_ptr<IWindowsInstaller::IClient> MakeClient(const QString& product, const QString& componentPath)
{
    const CInstaller installer;
    const MsiString code = Wide(product);
    const QString location = Narrow(installer.ProductInfo(code, u"InstallLocation"));
    const QString version = Narrow(installer.ProductInfo(code, u"VersionString"));
    const QString name = Narrow(installer.ProductInfo(code, u"ProductName"));
    return std::make_shared<WindowsInstaller::Client>(product, name, version, location, componentPath);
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

IWindowsInstallerProduct* WindowsInstaller::CreateProduct(const QString& productCode,
                                                          const QString& packagePath)
{
    return new WindowsInstallerProduct(productCode, QDir::toNativeSeparators(packagePath));
}

QString WindowsInstaller::TakeLastError()
{
    return Narrow(CInstaller().GetLastErrorRecord().FormatText());
}

quint32 WindowsInstaller::Install(const QString& packagePath, const QString& properties,
                                  const WindowsInstallerMessageHandler* handler)
{
    const QString nativePath = QDir::toNativeSeparators(packagePath);
    return Run(handler, LogFilePath(QString(), nativePath), [&](const CInstaller& installer) {
        return installer.InstallProduct(Wide(nativePath), Wide(properties));
    });
}

quint32 WindowsInstaller::Remove(const QString& productCode, const QString& commandLine,
                                 const WindowsInstallerMessageHandler* handler)
{
    return Run(handler, LogFilePath(productCode, QString()), [&](const CInstaller& installer) {
        return installer.ConfigureProductEx(Wide(productCode), InstallLevelDefault, InstallStateAbsent,
                                            Wide(commandLine));
    });
}

quint32 WindowsInstaller::Configure(const QString& productCode, const QString& commandLine,
                                    const WindowsInstallerMessageHandler* handler)
{
    return Run(handler, LogFilePath(productCode, QString()), [&](const CInstaller& installer) {
        if (!commandLine.isEmpty()) {
            LogInfo(
                QStringLiteral("<WindowsInstaller> Configure of %1 keeps the recorded properties, not: %2")
                    .arg(productCode, commandLine));
        }
        return installer.ConfigureProductEx(Wide(productCode), InstallLevelDefault, InstallStateDefault,
                                            Wide(commandLine));
    });
}

quint32 WindowsInstaller::Reinstall(const QString& packagePath, const WindowsInstallerMessageHandler* handler)
{
    const QString nativePath = QDir::toNativeSeparators(packagePath);
    if (!QFileInfo::exists(nativePath)) {
        LogError(QStringLiteral("File doesn't exist: ") + nativePath);
        return InstallFailure;
    }
    const WindowsInstallerProduct product(QString(), nativePath);
    if (!product.IsProductInstalled()) {
        LogError(QStringLiteral("Product is not installed: ") + nativePath);
        return InstallFailure;
    }
    const QString productCode = product.GetProductCode();
    const CInstaller installer;
    const QString packageFile = QFileInfo(nativePath).absoluteFilePath();
    bool listed = false;
    for (const MsiString& source : installer.SourceListEnumSources(
             Wide(productCode), MsiString(), Platform::WindowsInstaller::ContextMachine)) {
        const QFileInfo info(Narrow(source));
        listed = listed || (info.exists() && info.absoluteFilePath() == packageFile);
    }
    if (!listed) {
        installer.SourceListAddSource(Wide(productCode), MsiString(), Wide(nativePath));
    }
    return Run(handler, LogFilePath(productCode, nativePath), [&](const CInstaller& runner) {
        return runner.ReinstallProduct(Wide(productCode), ReinstallMode);
    });
}

QString WindowsInstaller::GetProductInfo(const QString& productCode, const QString& property) const
{
    if (productCode.isEmpty() || property.isEmpty()) {
        return QString();
    }
    return Narrow(CInstaller().ProductInfo(Wide(productCode), Wide(property)));
}

QString WindowsInstaller::GetProductCode(const QString& packagePath) const
{
    const CInstaller installer;
    installer.SetInternalUI(Platform::WindowsInstaller::UiLevelNone);
    const CSession package = installer.OpenPackage(Wide(QDir::toNativeSeparators(packagePath)), 0);
    return package.MsiHandle() == 0 ? QString() : Narrow(package.GetProperty(u"ProductCode"));
}

bool WindowsInstaller::IsInstalled(const QString& productCode) const
{
    return WindowsInstallerProduct(productCode, QString()).IsProductInstalled();
}

bool WindowsInstaller::EnumerateRelatedProducts(const QString& upgradeCode, ProductCallback callback,
                                                void* context) const
{
    if (callback == nullptr) {
        return false;
    }
    const CInstaller installer;
    const std::vector<MsiString> candidates =
        upgradeCode.isEmpty() ? installer.Products() : installer.RelatedProducts(Wide(upgradeCode));
    for (const MsiString& product : candidates) {
        if (callback(Narrow(product), context)) {
            return true;
        }
    }
    return false;
}

bool WindowsInstaller::EnumerateComponentClients(const QString& componentSet, const QString& pathFilter,
                                                 ClientCallback callback, void* context) const
{
    if (componentSet.isEmpty()) {
        LogError(QStringLiteral("Set of components' GUIDs isn't defined"));
        return false;
    }
    LogInfo(QStringLiteral("Get clients for following component set: ") + componentSet);
    for (const QStringList& combination : Combinations(componentSet)) {
        const QString text = combination.join(QLatin1Char(','));
        LogInfo(QStringLiteral("looking for msis which contains combination \"") + text);
        if (combination.size() == 1) {
            const QMap<QString, QString> clients = AcceptedClients(combination.first(), pathFilter);
            for (auto it = clients.cbegin(); it != clients.cend(); ++it) {
                // A stop ends this combination; the others are still looked at.
                if (callback != nullptr && callback(MakeClient(it.key(), it.value()), context)) {
                    break;
                }
            }
            continue;
        }
        QStringList common;
        for (int index = 0; index < combination.size(); ++index) {
            const QStringList products = AcceptedClients(combination[index], pathFilter).keys();
            if (index == 0) {
                common = products;
                continue;
            }
            QStringList kept;
            for (const QString& product : common) {
                if (products.contains(product)) {
                    kept.append(product);
                }
            }
            common = kept;
        }
        if (common.isEmpty()) {
            LogInfo(
                QStringLiteral("No clients containing component combination :\"%1\"  were found").arg(text));
            continue;
        }
        for (const QString& product : common) {
            if (callback != nullptr && callback(MakeClient(product, pathFilter), context)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace BramoInstaller::Core::Utils
