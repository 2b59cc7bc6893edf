/*
 * Keeps one installer session's deferred work in memory and in a JSON file shared by successive
 * runs. The constructor fixes the file path and loads what an earlier run left, or starts an empty
 * manifest. The Add methods and SetEclipsePath change just the copy in memory, and Save writes it
 * back. Load and Save apply the same folder test, so a run does not write where the next one would
 * refuse to read.
 */
#include "core/packagemanager/session/Session.h"

#include "core/exception/CoreException.h"
#include "core/exception/JsonParseException.h"
#include "core/json/JsonDocument.h"
#include "core/log/Log.h"
#include "core/manifest/FieldChecks.h"
#include "core/packagemanager/manifest/SessionManifestReader.h"
#include "core/packagemanager/manifest/SessionManifestWriter.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/FileOwnership.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"
#include "core/utils/ProtectedDirectory.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::PackageManagerCommon {

namespace {

const QString DefaultSessionId = QStringLiteral("bramo.sessionmanifest.0");
const QString SessionVersion = QStringLiteral("1.0");

// Both tests must pass: the path check covers the folder's whole chain, the ownership check who
// may change it.
bool IsProtectedFolder(const QString& folder)
{
    return !Core::Utils::IsPathMaliciousRecursive(folder) && Platform::FileOwnership::IsTrustedFolder(folder);
}

} // namespace

Session::Session(const QString& sessionId, const QString& folder)
{
    const QString id = sessionId.isEmpty() ? DefaultSessionId : sessionId;
    // Must precede the building of the file name, since the id becomes part of it.
    DataModel::ValidateId(id);
    const QString fileName =
        DataModel::Manifest::GenerateObjectId(id, SessionVersion, QString()) + QStringLiteral(".json");
    const QString directory = folder.isEmpty() ? Core::Utils::GetTempLocation() : folder;
    // Made absolute once, so Load and Save use the same file even if the current directory changes
    // in between.
    filePath = QDir(directory).absoluteFilePath(fileName);
    Load(id);
}

void Session::Load(const QString& id)
{
    // The deferred work of a session decides what the complete-session run carries out, so only a file
    // that nobody but this user (or root) can have written is read; anything else at its name is refused
    // rather than taken for an empty session.
    const QFileInfo file(filePath);
    // exists() follows links and answers false for a link whose target is missing; isSymLink()
    // brings such a link under the check too.
    if (file.exists() || file.isSymLink()) {
        if (!IsProtectedFolder(file.absolutePath()) || !Platform::FileOwnership::IsTrustedFile(filePath)) {
            throw Core::CoreException(
                QStringLiteral(
                    "The session manifest '%1' is not read: only a file of this user in a protected "
                    "folder can hold a session.")
                    .arg(filePath));
        }
    }
    // The refusal above is thrown outside this block on purpose of control flow: inside, the
    // handler below would turn it into an empty session. A missing file does take that route,
    // because parsing it does not succeed.
    try {
        Core::LogInfo(QStringLiteral("Loading manifest file '%1'").arg(filePath));
        Core::Json::JsonDocument document;
        // Valid JSON that is not an object, such as [], is treated like a damaged file.
        if (document.ParseJsonFile(filePath) != Core::ReturnCode::Success || !document.IsObject()) {
            throw Core::Json::JsonParseException(Core::Json::CorruptedDocumentMessage(filePath));
        }
        Core::LogInfo(QStringLiteral("Deserialize JSON to manifest data model."));
        manifest = DataModel::DeserializeSessionManifest(document.GetJsonObject());
    } catch (const Core::CoreException&) {
        Core::LogInfo(
            QStringLiteral(
                "<Session> Session manifest with id %1 was not opened. New manifest will be created.")
                .arg(id));
        // From here on the manifest pointer is set on both paths, which the other methods rely on,
        // as they use it without a test.
        manifest = std::make_unique<DataModel::SessionManifest>();
        manifest->SetId(id);
        manifest->SetVersion(SessionVersion);
    }
}

// Adds to what Load found through the same method the reader uses, so equal actions are dropped:
// with A in the file, adding A and B leaves A and B.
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

// Answers a list by value, so changes the caller makes to it do not reach the session.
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
    const QString folder = QFileInfo(filePath).absolutePath();
    // A missing folder is created before the test below, which then covers new and existing
    // folders alike.
    if (!QFileInfo::exists(folder)) {
        Core::Utils::CreateProtectedDirectory(folder, false);
    }
    if (!IsProtectedFolder(folder)) {
        Core::LogError(
            QStringLiteral("The session manifest '%1' is not written: its folder is not protected.")
                .arg(filePath));
        return Core::ReturnCode::Error;
    }
    Core::Json::JsonDocument document;
    document.SetObject();
    DataModel::SerializeSessionManifest(*manifest, document);
    // The session manifest lives for one installer run, which removes any earlier one when it starts, so
    // no power cut needs it kept: it is replaced whole but not synced.
    const Core::ReturnCode written =
        document.WriteJsonFile(filePath, true, Platform::AtomicFile::Durability::Unsynced);
    // Whatever the umask, the file must stay one that the next run of the session agrees to read.
    if (written == Core::ReturnCode::Success && !Platform::FileOwnership::ApplyProtectedFileMode(filePath)) {
        // The file has already been replaced at this point. Error is answered although the writing
        // succeeded, because Load might refuse a file without the right mode.
        Core::LogError(QStringLiteral("The session manifest '%1' could not be protected.").arg(filePath));
        return Core::ReturnCode::Error;
    }
    // A failed write skips the mode change and passes its own code to the caller.
    return written;
}

} // namespace BramoInstaller::PackageManagerCommon
