/*
 * Turns a SessionManifest into the JSON members that the session reader understands.
 * SerializeSessionManifest writes the header, then adds the eclipse, visualStudio and
 * deferredCustomActions members that have something to hold. The Write functions each build one
 * JSON object from one record, and the Visual Studio forms extend the object of the plain form
 * with their versions. Nested objects and arrays are filled completely before they are inserted
 * into their parent. Keys here must match those in the reader, or a later run would miss or reject
 * the data.
 */
#include "core/packagemanager/manifest/SessionManifestWriter.h"

#include "core/json/JsonArray.h"
#include "core/json/JsonObject.h"
#include "core/log/Log.h"
#include "core/manifest/writer/ManifestHeaderWriter.h"

namespace BramoInstaller::DataModel {

namespace {

using Core::Json::JsonArray;
using Core::Json::JsonObject;

// Creates the member with a text value first, so that At has an entry to reach, and then turns
// that same entry into a boolean.
void InsertBool(JsonObject& object, const QString& key, bool value)
{
    object.InsertMember(key, QString());
    object.At(key).SetBool(value);
}

// Keeps the order of the list; an empty list gives an empty array.
JsonArray Strings(const QList<QString>& texts)
{
    JsonArray array;
    for (const QString& text : texts) {
        array.PushBack(text);
    }
    return array;
}

// Versions are stored as text, the form that PushBackVSVersion parses again on reading.
JsonArray VersionTexts(const QList<Core::Version>& versions)
{
    JsonArray array;
    for (const Core::Version& version : versions) {
        array.PushBack(version.ToString());
    }
    return array;
}

// Writes the version and the dependency list even when there is little to say: an action without
// dependencies gets "dependencies": [] rather than no key.
JsonObject WriteActionInstall(const ActionInstall& action)
{
    JsonObject object;
    object.InsertMember(QStringLiteral("id"), action.GetId());
    object.InsertMember(QStringLiteral("version"), action.GetVersion().ToString());
    object.InsertMember(QStringLiteral("fileName"), action.GetFileName());
    JsonArray dependencies;
    for (const PluginDependency& dependency : action.GetDependencies()) {
        JsonObject entry;
        entry.InsertMember(QStringLiteral("id"), dependency.GetId());
        // Written for each dependency, although the session reader accepts an entry without it.
        entry.InsertMember(QStringLiteral("version"), dependency.GetVersion().ToString());
        dependencies.PushBack(entry);
    }
    object.InsertMember(QStringLiteral("dependencies"), dependencies);
    return object;
}

JsonObject WriteVSActionInstall(const VSActionInstall& action)
{
    // Starts from the plain action's object, so a field added there also reaches the Visual Studio
    // form.
    JsonObject object = WriteActionInstall(action);
    JsonArray versions = VersionTexts(action.GetVSVersions());
    object.InsertMember(QStringLiteral("vsVersion"), versions);
    return object;
}

JsonObject WriteActionRemove(const ActionRemove& action)
{
    JsonObject object;
    object.InsertMember(QStringLiteral("id"), action.GetId());
    object.InsertMember(QStringLiteral("version"), action.GetVersion().ToString());
    return object;
}

JsonObject WriteVSActionRemove(const VSActionRemove& action)
{
    // The same extension as for installs: the id and version come from the plain removal, and the
    // required "vsVersion" is added.
    JsonObject object = WriteActionRemove(action);
    JsonArray versions = VersionTexts(action.GetVSVersions());
    object.InsertMember(QStringLiteral("vsVersion"), versions);
    return object;
}

JsonObject WriteDeferredCustomAction(const DeferredCustomAction& action)
{
    JsonObject object;
    object.InsertMember(QStringLiteral("id"), action.GetId());
    object.InsertMember(QStringLiteral("fileName"), action.GetFileName());
    object.InsertMember(QStringLiteral("function"), action.GetFunction());
    InsertBool(object, QStringLiteral("ignoreFailure"), action.GetIgnoreFailure());
    object.InsertMember(QStringLiteral("manifestPath"), action.GetManifestPath());
    // Left out when empty, unlike "function", "manifestPath" and "workingDirectory", which are
    // written even as empty texts. The reader treats the key as optional, so its absence is
    // accepted.
    if (!action.GetManifestObjectId().isEmpty()) {
        object.InsertMember(QStringLiteral("manifestObjectId"), action.GetManifestObjectId());
    }
    object.InsertMember(QStringLiteral("workingDirectory"), action.GetWorkingDirectory());
    JsonArray parameters = Strings(action.GetParameters());
    object.InsertMember(QStringLiteral("parameters"), parameters);
    return object;
}

// Takes the record writer as a parameter so that all four IDE lists share one rule: an empty list
// leaves no key behind. With no installs and three removals, "eclipse" holds "path" and a "remove"
// array of three objects, without "install".
template <typename Action, typename Writer>
void InsertListIfAny(JsonObject& target, const QString& key, const QList<Action>& list, Writer write)
{
    if (list.isEmpty()) {
        return;
    }
    JsonArray array;
    for (const Action& action : list) {
        JsonObject object = write(action);
        array.PushBack(object);
    }
    target.InsertMember(key, array);
}

} // namespace

void SerializeSessionManifest(const SessionManifest& manifest, Core::Json::JsonDocument& document)
{
    Core::LogInfo(QStringLiteral("Writing Session Manifest content to JSON document"));
    // A document that is already an object is added to, not reset here.
    if (!document.IsObject()) {
        document.SetObject();
    }
    SerializeManifestHeader(manifest, document);

    // One non-empty list is enough to write the group, and the path alone is not. The path goes in
    // with it because the reader rejects an "eclipse" group without one.
    if (!manifest.GetEclipseActionsInstall().isEmpty() || !manifest.GetEclipseActionsRemove().isEmpty()) {
        JsonObject eclipse;
        eclipse.InsertMember(QStringLiteral("path"), manifest.GetEclipsePath());
        InsertListIfAny(eclipse, QStringLiteral("install"), manifest.GetEclipseActionsInstall(),
                        WriteActionInstall);
        InsertListIfAny(eclipse, QStringLiteral("remove"), manifest.GetEclipseActionsRemove(),
                        WriteActionRemove);
        document.InsertMember(QStringLiteral("eclipse"), eclipse);
    }
    // Both lists are tested before the object is built, so no empty "visualStudio" object is
    // written.
    if (!manifest.GetVSActionsInstall().isEmpty() || !manifest.GetVSActionsRemove().isEmpty()) {
        JsonObject visualStudio;
        InsertListIfAny(visualStudio, QStringLiteral("install"), manifest.GetVSActionsInstall(),
                        WriteVSActionInstall);
        InsertListIfAny(visualStudio, QStringLiteral("remove"), manifest.GetVSActionsRemove(),
                        WriteVSActionRemove);
        document.InsertMember(QStringLiteral("visualStudio"), visualStudio);
    }
    if (!manifest.GetDeferredCustomActions().isEmpty()) {
        JsonArray actions;
        for (const DeferredCustomAction& action : manifest.GetDeferredCustomActions()) {
            JsonObject object = WriteDeferredCustomAction(action);
            actions.PushBack(object);
        }
        document.InsertMember(QStringLiteral("deferredCustomActions"), actions);
    }
    Core::LogInfo(QStringLiteral("Writing Session Manifest content to JSON document - done"));
}

} // namespace BramoInstaller::DataModel
