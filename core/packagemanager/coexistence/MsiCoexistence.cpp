#include "core/packagemanager/coexistence/MsiCoexistence.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/metavariables/MsiDatabaseSearcher.h"
#include "core/utils/WindowsInstaller.h"
#include "core/version/VersionRange.h"

namespace BramoInstaller::PackageManagerCommon {

namespace {

/// The removal as the engine's Windows Installer install unit makes it: any non-zero result is an error.
void UninstallProduct(const QString& productCode, const QMap<QString, QString>& properties)
{
    const quint32 result =
        Core::Utils::WindowsInstaller().Remove(productCode, MsiCoexistence::CommandLine(properties), nullptr);
    if (result != 0) {
        throw Core::CoreException(QString::number(result));
    }
}

} // namespace

QString MsiCoexistence::CommandLine(const QMap<QString, QString>& properties)
{
    QStringList parts;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        QString value = it.value();
        if (value.contains(QLatin1Char(' ')) || value.contains(QLatin1Char('"')) || value.isEmpty()) {
            value =
                QLatin1Char('"') + value.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        }
        parts.append(it.key() + QLatin1Char('=') + value);
    }
    return parts.join(QLatin1Char(' '));
}

bool MsiCoexistence::Uninstall(const QString& productCode, const QString& upgradeCode,
                               const QStringList& componentCodes,
                               const QMap<QString, QString>& removeProperties)
{
    const Core::VersionRange anyVersion(Core::Version(), Core::VersionRange::MaximalVersion(), true, true);
    const MetaVariables::MsiDatabaseSearcher searcher(nullptr, {}, productCode, upgradeCode, componentCodes,
                                                      QString(), anyVersion);
    for (const QString& product : searcher.FindAllProducts()) {
        try {
            UninstallProduct(product, removeProperties);
            Core::LogInfo(
                QStringLiteral("<MsiCoexistence> Uninstallation of MSI with product code %1 completed")
                    .arg(product));
        } catch (const Core::CoreException& e) {
            Core::LogError(
                QStringLiteral("<MsiCoexistence> Uninstallation of MSI with product code %1 failed with "
                               "return code %2")
                    .arg(product, e.GetMessage()));
            return false;
        }
    }
    return true;
}

} // namespace BramoInstaller::PackageManagerCommon
