#include "packagemanager/sequence/DeferredCustomActionRebuild.h"

#include "core/cachedb/CacheDatabase.h"
#include "core/exception/SignatureException.h"
#include "core/log/Log.h"
#include "core/manifest/DeferredCustomAction.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/manifest/reader/UnifiedPackageManifestReader.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/packagemanager/session/Session.h"
#include "packagemanager/DataManager.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace BramoInstaller::PackageManager::Sequence {

namespace {

Core::SignatureException Refusal(const QString& path)
{
    return Core::SignatureException(
        QStringLiteral("Failed to load manifest file.\nCannot validate digital signature of JSON document "
                       "%1, signature is incorrect or signature file is missing.")
            .arg(path));
}

// The session's values were resolved from one package manifest; a signed manifest of another package or
// version at the same path must not lend them its program.
std::unique_ptr<DataModel::UnifiedPackageManifest>
LoadVerified(const DataModel::DeferredCustomAction& deferred)
{
    const QString path = deferred.GetManifestPath();
    Core::LogInfo(QStringLiteral("Loading manifest file '%1. Checking signature.'").arg(path));
    std::unique_ptr<DataModel::UnifiedPackageManifest> manifest;
    try {
        manifest = DataModel::LoadSignedManifest<DataModel::UnifiedPackageManifest>(path);
    } catch (const Core::SignatureException&) {
        throw Refusal(path);
    }
    const QString recorded = deferred.GetManifestObjectId();
    if (!recorded.isEmpty() && recorded != manifest->GetObjectId()) {
        Core::LogError(
            QStringLiteral("<CustomActionStep> The Custom Action '%1' was deferred from the package "
                           "manifest '%2', but '%3' is '%4'.")
                .arg(deferred.GetId(), recorded, path, manifest->GetObjectId()));
        throw Refusal(path);
    }
    return manifest;
}

QString InstalledFolder(const DataModel::UnifiedPackageManifest& manifest,
                        PackageManagerCommon::DB::CacheDatabase* database)
{
    if (!database) {
        return QString();
    }
    const auto rows = database->GetComponentsStateById(manifest.GetId(), manifest.GetVersion().ToString(),
                                                       manifest.GetLanguage());
    return rows.isEmpty() ? QString() : std::get<2>(rows.first()).GetPath();
}

std::shared_ptr<MetaVariables::MetaVariablesManager>
VariablesFor(DataManager* data, const QString& manifestPath, const QString& installDir)
{
    auto variables = std::make_shared<MetaVariables::MetaVariablesManager>();
    variables->SetParent(data->GetGlobalVariables());
    variables->SetValue(QStringLiteral("Payload"),
                        QDir::toNativeSeparators(QFileInfo(manifestPath).absolutePath()));
    if (!installDir.isEmpty()) {
        variables->SetValue(QStringLiteral("InstallDir"), QDir::toNativeSeparators(installDir));
    }
    return variables;
}

} // namespace

std::vector<RebuiltCustomAction>
RebuildDeferredCustomActions(DataManager* data, PackageManagerCommon::DB::CacheDatabase* database)
{
    std::vector<RebuiltCustomAction> rebuilt;
    const auto session = data->GetSession();
    if (!session) {
        Core::LogWarning(
            QStringLiteral("<CustomActionStep> No session is given: no deferred custom action to run."));
        return rebuilt;
    }
    for (const DataModel::DeferredCustomAction& deferred : session->GetDeferredCustomActions()) {
        const QString path = deferred.GetManifestPath();
        const auto manifest = LoadVerified(deferred);
        const QList<DataModel::CustomAction> actions = manifest->GetCustomActions();
        const auto match = std::find_if(actions.cbegin(), actions.cend(), [&deferred](const auto& action) {
            return action.GetId() == deferred.GetId() && action.GetDeferredFlag();
        });
        if (match == actions.cend()) {
            Core::LogWarning(QStringLiteral("Fail to add custom action with id '%1' into processing.")
                                 .arg(deferred.GetId()));
            continue;
        }
        rebuilt.push_back({deferred, *match, manifest->GetPayloads(),
                           VariablesFor(data, path, InstalledFolder(*manifest, database))});
    }
    return rebuilt;
}

} // namespace BramoInstaller::PackageManager::Sequence
