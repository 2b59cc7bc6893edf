#include "packagemanager/sequence/CustomActionDeferral.h"

#include "core/exception/ArgumentException.h"
#include "core/log/Log.h"
#include "core/manifest/CustomAction.h"
#include "core/manifest/DeferredCustomAction.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/packagemanager/customaction/CustomActionCreator.h"
#include "core/packagemanager/session/Session.h"
#include "core/utils/FileCopy.h"
#include "core/utils/FileRemover.h"
#include "core/utils/FileSignature.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"
#include "core/utils/ProtectedDirectory.h"
#include "packagemanager/DataManager.h"
#include "packagemanager/sequence/CustomActionCreationFailure.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::PackageManager::Sequence {

namespace {

const QString Payload = QStringLiteral("Payload");

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString ManifestFileName(DataManager* data)
{
    return QFileInfo(data->GetUnifiedPackageManifestPath()).fileName();
}

bool CopyCachedPayloads(DataManager* data, const QString& workDir)
{
    const auto variables = data->GetPackageVariables();
    const QString payloadDir = variables->GetValue(Payload, false).toString();
    for (const DataModel::Payload& payload : data->GetUnifiedPackageManifest()->GetPayloads()) {
        if (!payload.GetCache()) {
            continue;
        }
        bool resolved = false;
        const QString source = variables->ResolveAllNames(
            Core::Utils::CombinePaths(payloadDir, payload.GetFileName()), resolved);
        if (!resolved) {
            return false;
        }
        try {
            Core::Utils::CopyFileQ(source, Core::Utils::CombinePaths(workDir, payload.GetFileName()), true);
        } catch (const Core::CoreException& e) {
            Core::LogWarning(QStringLiteral("<CustomActionStep> %1").arg(e.GetMessage()));
            return false;
        }
    }
    return true;
}

// The record of one deferred action. Only a removal works from the protected working directory: after an
// install or repair the package's own folder is still there, and a directory left by an earlier removal of
// the same package must not stand in for it.
DataModel::DeferredCustomAction Record(const DataModel::CustomAction& action, DataManager* data,
                                       const QString& workDir)
{
    const bool removal = data->GetRealAction() == RealAction::Remove;
    const auto variables = data->GetPackageVariables();
    const QString payloadDir = variables->GetValue(Payload, false).toString();
    DataModel::DeferredCustomAction record(action.GetId());
    record.SetFunction(action.GetFunction());
    record.SetIgnoreFailure(action.GetIgnoreFailure());
    record.SetWorkingDirectory(variables->ResolveAllNamesUnchecked(action.GetWorkingDirectory()));

    bool resolved = false;
    QString fileName = variables->ResolveAllNames(action.GetFileName(), resolved);
    if (resolved && removal && !payloadDir.isEmpty()) {
        const QString copied = QString(fileName).replace(payloadDir, workDir);
        if (QFileInfo::exists(copied)) {
            fileName = copied;
        }
    }
    record.SetFileName(fileName);

    const QString copiedManifest = Native(Core::Utils::CombinePaths(workDir, ManifestFileName(data)));
    record.SetManifestPath(removal && QFileInfo::exists(copiedManifest)
                               ? copiedManifest
                               : Native(data->GetUnifiedPackageManifestPath()));

    record.SetManifestObjectId(data->GetUnifiedPackageManifest()->GetObjectId());

    const auto parameters = std::make_shared<MetaVariables::MetaVariablesManager>(variables);
    if (removal) {
        parameters->SetValue(Payload, workDir);
    }
    // These are what the complete-session run will pass, so they fail here as for an action that runs at
    // once: a marker left unresolved would otherwise reach the program as its text.
    for (const QString& parameter :
         PackageManagerCommon::CustomActionCreator::ResolveParameters(action, *parameters)) {
        record.PushBackParameter(parameter);
    }
    return record;
}

} // namespace

QString GetProtectedWorkingDirectory(DataManager* data)
{
    const QString logDir = data->GetGlobalVariables()->GetValue(QStringLiteral("log-dir"), true).toString();
    return Native(Core::Utils::CombinePaths(logDir, data->GetUnifiedPackageManifest()->GetObjectId()));
}

bool PrepareProtectedWorkingDirectory(DataManager* data)
{
    const QString workDir = GetProtectedWorkingDirectory(data);
    const QString packageDir = QFileInfo(data->GetUnifiedPackageManifestPath()).absolutePath();
    if (QFileInfo::exists(workDir)) {
        Core::LogWarning(QStringLiteral("Directory '%1' already exists, cleaning it up.").arg(workDir));
        Core::Utils::FileRemover(workDir, {}, 1).Remove();
        if (QFileInfo::exists(workDir)) {
            Core::LogError(QStringLiteral("Directory '%1' can't be deleted.").arg(workDir));
            return false;
        }
    }
    Core::LogInfo(QStringLiteral("Creating protected directory '%1'").arg(workDir));
    if (Core::Utils::IsPathMaliciousRecursive(workDir) ||
        !Core::Utils::CreateProtectedDirectory(workDir, false)) {
        Core::LogError(QStringLiteral("Failed to protect '%1'").arg(workDir));
        return false;
    }
    const QString manifest = Core::Utils::CombinePaths(packageDir, ManifestFileName(data));
    const QString copied = Core::Utils::CombinePaths(workDir, ManifestFileName(data));
    Core::Utils::CopyFileQ(manifest, copied, true);
    Core::Utils::CopyFileQ(Core::Utils::GetSignatureFilePath(manifest),
                           Core::Utils::GetSignatureFilePath(copied), true);
    return CopyCachedPayloads(data, workDir);
}

void DeferCustomActions(const QList<DataModel::CustomAction>& actions, DataManager* data)
{
    const auto session = data->GetSession();
    if (!session) {
        throw Core::ArgumentException(
            QStringLiteral("<CustomActionStep> Missing session identifier for deferred custom action"));
    }
    if (data->GetRealAction() == RealAction::Remove && !PrepareProtectedWorkingDirectory(data)) {
        Core::LogWarning(QStringLiteral("<CustomActionStep> Some files was not copied from Unified Package "
                                        "Payload. Continue... Maybe it will work... "));
    }
    const QString workDir = GetProtectedWorkingDirectory(data);
    for (const DataModel::CustomAction& action : actions) {
        try {
            session->AddDeferredCustomAction(Record(action, data, workDir));
        } catch (const Core::CoreException& e) {
            HandleCustomActionCreationFailure(e, data);
        }
    }
}

} // namespace BramoInstaller::PackageManager::Sequence
