/*
 * Gives unit builders their view of the run and one common way to fail. The resolving methods and
 * FindPayload all end in Fail, which never returns, so a builder can use their results without
 * checking them. Which exception is thrown depends on the operation given to the constructor and
 * on the run's ignore-errors flag. The payload folder is empty until ResolvePayloadFolder has been
 * called.
 */
#include "packagemanager/installunits/UnitContext.h"

#include "core/cachedb/Component.h"
#include "core/exception/InstallUnitProcessingStepException.h"
#include "core/log/Log.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/utils/PathUtils.h"
#include "packagemanager/DataManager.h"
#include "packagemanager/sequence/PackageCacheFolders.h"

#include <QFileInfo>

namespace BramoInstaller::InstallUnits {

namespace {
// One name for the setter and the getter, so both address the same package variable.
const QString CacheVariable = QStringLiteral("UnifiedPackagesCache");
}

// The data pointer is kept but not owned; it must stay valid as long as the context is used.
UnitContext::UnitContext(PackageManager::DataManager* data, UnitOperation operation)
    : data(data), operation(operation)
{
}

void UnitContext::Fail(const QString& message) const
{
    // Tested before the ignore-errors flag, so a rollback that cannot be prepared is never ended
    // as a success.
    if (operation == UnitOperation::Rollback) {
        throw Core::CoreException(message);
    }
    if (data->IsIgnoreErrors()) {
        Core::LogError(message);
        throw UnitStepEnded{};
    }
    throw Core::InstallUnitProcessingStepException(message);
}

void UnitContext::ResolvePayloadFolder()
{
    bool ok = false;
    payloadFolder = data->GetPackageVariables()->ResolveAllNames(QStringLiteral("[Payload]"), ok);
    if (!ok) {
        Fail(QStringLiteral("Failed to resolve [Payload] variable."));
    }
}

// The message needs a %1, which is filled only on failure and shows how far the resolution got.
QString UnitContext::Resolve(const QString& text, const QString& message)
{
    bool ok = false;
    const QString resolved = data->GetPackageVariables()->ResolveAllNames(text, ok);
    if (!ok) {
        Fail(message.arg(resolved));
    }
    return resolved;
}

QStringList UnitContext::ResolveList(const QStringList& texts, const QString& message)
{
    bool ok = false;
    const QStringList resolved = data->GetPackageVariables()->ResolveAllNamesInList(texts, ok);
    if (!ok) {
        // Example: the entries a and b appear in the message as "a b".
        Fail(message.arg(resolved.join(QLatin1Char(' '))));
    }
    return resolved;
}

DataModel::Payload UnitContext::FindPayload(const QStringList& suffixes, const QString& missingMessage)
{
    const auto manifest = data->GetUnifiedPackageManifest();
    if (manifest) {
        for (const DataModel::Payload& payload : manifest->GetPayloads()) {
            // QFileInfo::suffix gives the part after the last dot: Setup.MSI matches "msi", while
            // a.tar.gz matches "gz" and not "tar.gz". The wanted suffixes must therefore be lower
            // case and without a dot.
            if (suffixes.contains(QFileInfo(payload.GetFileName()).suffix().toLower())) {
                return payload;
            }
        }
    }
    // Also reached when there is no manifest. No return follows because Fail is declared noreturn.
    Fail(missingMessage);
}

void UnitContext::SetPackageCacheVariable()
{
    const QString cache = data->GetUnifiedPackageCachePath();
    if (cache.isEmpty()) {
        return;
    }
    const auto& component = data->GetComponent();
    // The folder name is built from the component's id, version and language, so different
    // versions of one package get separate folders.
    const QString objectId = DataModel::Manifest::GenerateObjectId(component.GetId(), component.GetVersion(),
                                                                   component.GetLanguage());
    const QString folder = Core::Utils::CombinePaths(cache, objectId);
    // A unit that installs writes its file list there before the package cache step runs.
    if (operation == UnitOperation::Install || operation == UnitOperation::Repair) {
        // Runs before the variable is set, so a folder that is refused with an exception never
        // becomes visible through it. Remove and Rollback skip this check.
        PackageManager::Sequence::CheckPackageCacheFolder(cache, folder);
    }
    data->GetPackageVariables()->SetValue(CacheVariable, folder);
}

QString UnitContext::GetPackageCacheVariable() const
{
    const QVariant value = data->GetPackageVariables()->GetValue(CacheVariable, true);
    return value.isNull() ? QString() : value.toString();
}

} // namespace BramoInstaller::InstallUnits
