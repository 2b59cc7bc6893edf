#include "core/packagemanager/session/Session.h"

#include "core/exception/JsonParseException.h"
#include "core/json/JsonDocument.h"
#include "core/log/Log.h"
#include "core/manifest/FieldChecks.h"
#include "core/packagemanager/manifest/SessionManifestReader.h"
#include "core/packagemanager/manifest/SessionManifestWriter.h"
#include "core/utils/PathUtils.h"

#include <QDir>

namespace BramoInstaller::PackageManagerCommon {

namespace {

const QString DefaultSessionId = QStringLiteral("bramo.sessionmanifest.0");
const QString SessionVersion = QStringLiteral("1.0");

} // namespace

Session::Session(const QString& sessionId, const QString& folder)
{
    const QString id = sessionId.isEmpty() ? DefaultSessionId : sessionId;
    DataModel::ValidateId(id);
    const QString fileName =
        DataModel::Manifest::GenerateObjectId(id, SessionVersion, QString()) + QStringLiteral(".json");
    const QString directory = folder.isEmpty() ? Core::Utils::GetTempLocation() : folder;
    filePath = QDir(directory).absoluteFilePath(fileName);
    Load(id);
}

void Session::Load(const QString& id)
{
    try {
        Core::LogInfo(QStringLiteral("Loading manifest file '%1'").arg(filePath));
        Core::Json::JsonDocument document;
        if (document.ParseJsonFile(filePath) != Core::ReturnCode::Success || !document.IsObject()) {
            throw Core::Json::JsonParseException(
                QStringLiteral(
                    "Failed to load manifest file.\nCannot read JSON document %1, it is corrupted or "
                    "has wrong format.")
                    .arg(filePath));
        }
        Core::LogInfo(QStringLiteral("Deserialize JSON to manifest data model."));
        manifest = DataModel::DeserializeSessionManifest(document.GetJsonObject());
    } catch (const Core::CoreException&) {
        Core::LogInfo(
            QStringLiteral(
                "<Session> Session manifest with id %1 was not opened. New manifest will be created.")
                .arg(id));
        manifest = std::make_unique<DataModel::SessionManifest>();
        manifest->SetId(id);
        manifest->SetVersion(SessionVersion);
    }
}

void Session::AddEclipseActionsInstall(const QList<DataModel::ActionInstall>& actions)
{
    for (const auto& action : actions) {
        manifest->PushBackEclipseActionInstall(action);
    }
}

void Session::AddEclipseActionsRemove(const QList<DataModel::ActionRemove>& actions)
{
    for (const auto& action : actions) {
        manifest->PushBackEclipseActionRemove(action);
    }
}

void Session::AddVSActionsInstall(const QList<DataModel::VSActionInstall>& actions)
{
    for (const auto& action : actions) {
        manifest->PushBackVSActionInstall(action);
    }
}

void Session::AddVSActionsRemove(const QList<DataModel::VSActionRemove>& actions)
{
    for (const auto& action : actions) {
        manifest->PushBackVSActionRemove(action);
    }
}

void Session::AddDeferredCustomAction(const DataModel::DeferredCustomAction& action)
{
    manifest->PushBackDeferredCustomAction(action);
}

void Session::SetEclipsePath(const QString& path)
{
    manifest->SetEclipsePath(path);
}

QString Session::GetEclipsePath() const
{
    return manifest->GetEclipsePath();
}

QList<DataModel::ActionInstall> Session::GetEclipseActionsInstall() const
{
    return manifest->GetEclipseActionsInstall();
}

QList<DataModel::ActionRemove> Session::GetEclipseActionsRemove() const
{
    return manifest->GetEclipseActionsRemove();
}

QList<DataModel::VSActionInstall> Session::GetVSActionsInstall() const
{
    return manifest->GetVSActionsInstall();
}

QList<DataModel::VSActionRemove> Session::GetVSActionsRemove() const
{
    return manifest->GetVSActionsRemove();
}

QList<DataModel::DeferredCustomAction> Session::GetDeferredCustomActions() const
{
    return manifest->GetDeferredCustomActions();
}

Core::ReturnCode Session::Save()
{
    Core::LogInfo(QStringLiteral("Writing manifest content to file '%1'").arg(filePath));
    Core::Json::JsonDocument document;
    document.SetObject();
    DataModel::SerializeSessionManifest(*manifest, document);
    return document.WriteJsonFile(filePath, true);
}

} // namespace BramoInstaller::PackageManagerCommon
