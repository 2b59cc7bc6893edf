#include "core/packagemanager/customaction/CustomActionCreator.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/manifest/CustomAction.h"
#include "core/manifest/DeferredCustomAction.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/packagemanager/customaction/DynamicCustomAction.h"
#include "core/packagemanager/customaction/ExecutableCustomAction.h"
#include "core/packagemanager/customaction/ParameterTemplate.h"
#include "core/utils/InstallCertificate.h"

namespace BramoInstaller::PackageManagerCommon {

namespace {

const QString ParametersError =
    QStringLiteral("<CustomActionCreator> An error was received when trying to resolve parameters");

struct ResolvedNames
{
    QString fileName;
    QStringList parameters;
};

QString ResolveFileName(const DataModel::CustomAction& record, MetaVariables::MetaVariablesManager& manager)
{
    bool ok = false;
    const QString fileName = manager.ResolveAllNames(record.GetFileName(), ok);
    if (!ok) {
        const QString text =
            QStringLiteral("<CustomActionCreator> An error was received when trying to resolve fileName:'%1'")
                .arg(record.GetFileName());
        if (!record.GetIgnoreFailure()) {
            throw Core::CoreException(text);
        }
        Core::LogWarning(text);
    }
    return fileName;
}

ResolvedNames ResolveNames(const DataModel::CustomAction& record,
                           MetaVariables::MetaVariablesManager& manager)
{
    ResolvedNames names;
    names.fileName = ResolveFileName(record, manager);
    names.parameters = CustomActionCreator::ResolveParameters(record, manager);
    return names;
}

QString WorkingDirectory(const QString& recorded, MetaVariables::MetaVariablesManager& manager)
{
    bool ok = false;
    const QString resolved =
        manager.ResolveAllNames(recorded.isEmpty() ? QStringLiteral("[InstallDir]") : recorded, ok);
    return ok ? resolved : QString();
}

QString PayloadFolder(MetaVariables::MetaVariablesManager& manager)
{
    return manager.GetValue(QStringLiteral("Payload"), false).toString();
}

std::unique_ptr<ICustomAction> MakeAction(const QString& id, const QString& fileName, const QString& function,
                                          const QStringList& parameters, const QString& workingDirectory,
                                          bool ignoreFailure, const QString& payloadFolder,
                                          const QList<DataModel::Payload>& payloads)
{
    if (!function.isEmpty()) {
        return std::make_unique<DynamicCustomAction>(id, fileName, function, parameters, ignoreFailure,
                                                     payloadFolder, payloads);
    }
    return std::make_unique<ExecutableCustomAction>(id, fileName, parameters, workingDirectory, ignoreFailure,
                                                    payloadFolder, payloads);
}

void InstallCertificates(const QList<QString>& certificates, const QList<DataModel::Payload>& payloads,
                         MetaVariables::MetaVariablesManager& manager)
{
    if (!certificates.isEmpty()) {
        // Whether the import worked is not the action's concern: the action itself will fail if it needs
        // them.
        Core::Utils::InstallCertificate(QStringList(certificates), payloads, &manager, QString());
    }
}

} // namespace

std::unique_ptr<ICustomAction> CustomActionCreator::Create(const DataModel::CustomAction& record,
                                                           const QList<DataModel::Payload>& payloads,
                                                           MetaVariables::MetaVariablesManager& manager)
{
    const ResolvedNames names = ResolveNames(record, manager);
    const QString workingDirectory = WorkingDirectory(record.GetWorkingDirectory(), manager);
    InstallCertificates(record.GetCertificateFileNames(), payloads, manager);
    return MakeAction(record.GetId(), names.fileName, record.GetFunction(), names.parameters,
                      workingDirectory, record.GetIgnoreFailure(), PayloadFolder(manager), payloads);
}

std::unique_ptr<ICustomAction>
CustomActionCreator::CreateDeferred(const DataModel::DeferredCustomAction& record,
                                    const QList<DataModel::Payload>& payloads,
                                    MetaVariables::MetaVariablesManager& manager)
{
    const QString workingDirectory = WorkingDirectory(record.GetWorkingDirectory(), manager);
    InstallCertificates(record.GetCertificateFileNames(), payloads, manager);
    return MakeAction(record.GetId(), record.GetFileName(), record.GetFunction(), record.GetParameters(),
                      workingDirectory, record.GetIgnoreFailure(), PayloadFolder(manager), payloads);
}

QStringList CustomActionCreator::ResolveParameters(const DataModel::CustomAction& record,
                                                   MetaVariables::MetaVariablesManager& manager)
{
    bool ok = false;
    const QStringList parameters = manager.ResolveAllNamesInList(record.GetParameters(), ok);
    if (!ok) {
        if (!record.GetIgnoreFailure()) {
            throw Core::CoreException(ParametersError);
        }
        Core::LogWarning(ParametersError);
    }
    return parameters;
}

DataModel::DeferredCustomAction CustomActionCreator::Restore(const DataModel::CustomAction& signedRecord,
                                                             const DataModel::DeferredCustomAction& stored,
                                                             MetaVariables::MetaVariablesManager& manager)
{
    if (!ParameterTemplate::AdmitsAll(signedRecord.GetParameters(), stored.GetParameters(),
                                      PayloadFolder(manager))) {
        Core::LogWarning(
            QStringLiteral("<CustomActionCreator> The parameters stored for the Custom Action '%1' "
                           "do not fit the parameters of its package manifest")
                .arg(signedRecord.GetId()));
        throw Core::CoreException(ParametersError);
    }
    DataModel::DeferredCustomAction restored(signedRecord.GetId());
    restored.SetFileName(ResolveFileName(signedRecord, manager));
    for (const QString& parameter : stored.GetParameters()) {
        restored.PushBackParameter(parameter);
    }
    restored.SetFunction(signedRecord.GetFunction());
    restored.SetWorkingDirectory(signedRecord.GetWorkingDirectory());
    restored.SetIgnoreFailure(signedRecord.GetIgnoreFailure());
    restored.SetManifestPath(stored.GetManifestPath());
    restored.SetManifestObjectId(stored.GetManifestObjectId());
    for (const QString& certificate : signedRecord.GetCertificateFileNames()) {
        restored.PushBackCertificateFileName(certificate);
    }
    return restored;
}

DataModel::DeferredCustomAction CustomActionCreator::Defer(const DataModel::CustomAction& record,
                                                           const QString& manifestPath,
                                                           MetaVariables::MetaVariablesManager& manager)
{
    const ResolvedNames names = ResolveNames(record, manager);
    DataModel::DeferredCustomAction deferred(record.GetId());
    deferred.SetFileName(names.fileName);
    for (const QString& parameter : names.parameters) {
        deferred.PushBackParameter(parameter);
    }
    deferred.SetFunction(record.GetFunction());
    deferred.SetWorkingDirectory(record.GetWorkingDirectory());
    deferred.SetIgnoreFailure(record.GetIgnoreFailure());
    deferred.SetManifestPath(manifestPath);
    for (const QString& certificate : record.GetCertificateFileNames()) {
        deferred.PushBackCertificateFileName(certificate);
    }
    return deferred;
}

} // namespace BramoInstaller::PackageManagerCommon
