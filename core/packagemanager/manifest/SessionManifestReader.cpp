/*
 * Turns the JSON object of a session manifest into a SessionManifest. DeserializeSessionManifest
 * reads the header, then the deferred actions, then the eclipse and visualStudio groups where they
 * are present. A list entry that is an object passes through its own Deserialize function, which
 * builds one record, and that record goes to a PushBack method of its owner. Fields shared by a
 * plain action and its Visual Studio form are read by templates, so both forms follow the same
 * rules. Errors leave as exceptions, and the manifest under construction is released with them.
 */
#include "core/packagemanager/manifest/SessionManifestReader.h"

#include "core/log/Log.h"
#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/ManifestHeaderReader.h"

// The types named as owner in the ReadJsonField and ReadJsonArrayField calls below each have a
// line here. SessionPluginDependency has none, because its fields are read under the name
// PluginDependency.
BRAMO_SCHEMA_TYPE_NAME(DataModel::SessionManifest)
BRAMO_SCHEMA_TYPE_NAME(DataModel::ActionInstall)
BRAMO_SCHEMA_TYPE_NAME(DataModel::VSActionInstall)
BRAMO_SCHEMA_TYPE_NAME(DataModel::ActionRemove)
BRAMO_SCHEMA_TYPE_NAME(DataModel::VSActionRemove)
BRAMO_SCHEMA_TYPE_NAME(DataModel::PluginDependency)
BRAMO_SCHEMA_TYPE_NAME(DataModel::DeferredCustomAction)

namespace BramoInstaller::DataModel {

namespace {

using Core::Json::JsonObject;
using Core::Json::JsonValueBase;

// Passed as the list of required keys where a key may be left out.
const QStringList None;

// The session form of a dependency leaves out the version (any version); the record's own reader, made
// for IDE manifests, requires it.
class SessionPluginDependency : public PluginDependency
{
public:
    using PluginDependency::SetId;
    using PluginDependency::SetVersion;
};

// Builds one entry of "dependencies": {"id":"a"} is accepted, while {"version":"1.0"} fails for
// want of the id.
PluginDependency DeserializeSessionPluginDependency(const JsonObject& object)
{
    // The using declarations let the setters be named through this class, yet their pointers keep
    // the type of PluginDependency members, which fits the PluginDependency reads below.
    SessionPluginDependency dependency;
    ReadJsonField<PluginDependency>(QStringLiteral("id"), &dependency, object,
                                    &SessionPluginDependency::SetId, &JsonValueBase::GetString,
                                    {QStringLiteral("id")});
    ReadJsonField<PluginDependency>(QStringLiteral("version"), &dependency, object,
                                    &SessionPluginDependency::SetVersion, &JsonValueBase::GetString, None);
    // Converts to the base by slicing; the derived class adds no fields, so nothing is lost.
    return dependency;
}

// Works for ActionInstall and VSActionInstall alike. T is spelled out in the calls because the
// setters belong to ActionInstall even when the action is the derived type.
template <typename T> void ReadActionInstallFields(T& action, const JsonObject& object)
{
    // One list serves both checks: "id" and "fileName" are in it, so {"id":"a"} fails at
    // "fileName", while "version" and "dependencies" may be missing.
    static const QStringList required = {QStringLiteral("id"), QStringLiteral("fileName")};
    ReadJsonField<T>(QStringLiteral("id"), &action, object, &ActionInstall::SetId, &JsonValueBase::GetString,
                     required);
    ReadJsonField<T>(QStringLiteral("version"), &action, object, &ActionInstall::SetVersion,
                     &JsonValueBase::GetString, None);
    ReadJsonField<T>(QStringLiteral("fileName"), &action, object, &ActionInstall::SetFileName,
                     &JsonValueBase::GetString, required);
    ReadJsonArrayField<T>(QStringLiteral("dependencies"), object, &action,
                          &ActionInstall::PushBackPluginDependency, &DeserializeSessionPluginDependency,
                          None);
}

// The removal counterpart needs just the id, since no package file is named for a removal.
template <typename T> void ReadActionRemoveFields(T& action, const JsonObject& object)
{
    ReadJsonField<T>(QStringLiteral("id"), &action, object, &ActionRemove::SetId, &JsonValueBase::GetString,
                     {QStringLiteral("id")});
    ReadJsonField<T>(QStringLiteral("version"), &action, object, &ActionRemove::SetVersion,
                     &JsonValueBase::GetString, None);
}

// The setter is taken from T itself because the install and remove forms each define their own
// PushBackVSVersion. It parses the text and drops repeats, so ["17.0","17.0"] ends as one version.
// The key is required in both forms.
template <typename T> void ReadVSVersions(T& action, const JsonObject& object)
{
    ReadJsonArrayField<T>(QStringLiteral("vsVersion"), object, &action, &T::PushBackVSVersion,
                          &JsonValueBase::GetString, {QStringLiteral("vsVersion")});
}

ActionInstall DeserializeActionInstall(const JsonObject& object)
{
    ActionInstall action;
    ReadActionInstallFields(action, object);
    return action;
}

VSActionInstall DeserializeVSActionInstall(const JsonObject& object)
{
    VSActionInstall action;
    ReadActionInstallFields(action, object);
    // Comes after the common fields because the warning for a repeated version quotes GetId(),
    // which must be filled by then.
    ReadVSVersions(action, object);
    return action;
}

ActionRemove DeserializeActionRemove(const JsonObject& object)
{
    ActionRemove action;
    ReadActionRemoveFields(action, object);
    return action;
}

VSActionRemove DeserializeVSActionRemove(const JsonObject& object)
{
    VSActionRemove action;
    ReadActionRemoveFields(action, object);
    // As for installs, the id has to be read before the versions for the warning to name it.
    ReadVSVersions(action, object);
    return action;
}

// An entry needs "id" and "fileName"; the other keys may be left out.
DeferredCustomAction DeserializeDeferredCustomAction(const JsonObject& object)
{
    using A = DeferredCustomAction;
    static const QStringList required = {QStringLiteral("id"), QStringLiteral("fileName")};
    A action;
    ReadJsonField<A>(QStringLiteral("id"), &action, object, &A::SetId, &JsonValueBase::GetString, required);
    ReadJsonField<A>(QStringLiteral("fileName"), &action, object, &A::SetFileName, &JsonValueBase::GetString,
                     required);
    ReadJsonField<A>(QStringLiteral("function"), &action, object, &A::SetFunction, &JsonValueBase::GetString,
                     None);
    // Read as a JSON boolean, the form in which the session writer stores it, unlike the text
    // fields around it.
    ReadJsonField<A>(QStringLiteral("ignoreFailure"), &action, object, &A::SetIgnoreFailure,
                     &JsonValueBase::GetBool, None);
    ReadJsonField<A>(QStringLiteral("manifestPath"), &action, object, &A::SetManifestPath,
                     &JsonValueBase::GetString, None);
    ReadJsonField<A>(QStringLiteral("manifestObjectId"), &action, object, &A::SetManifestObjectId,
                     &JsonValueBase::GetString, None);
    ReadJsonField<A>(QStringLiteral("workingDirectory"), &action, object, &A::SetWorkingDirectory,
                     &JsonValueBase::GetString, None);
    ReadJsonArrayField<A>(QStringLiteral("parameters"), object, &action, &A::PushBackParameter,
                          &JsonValueBase::GetString, None);
    ReadJsonArrayField<A>(QStringLiteral("certificateFileNames"), object, &action,
                          &A::PushBackCertificateFileName, &JsonValueBase::GetString, None);
    return action;
}

// Fills the manifest itself from the nested group, so the path and both lists end up beside the
// header fields. "path" is required here, but this runs just when the group exists, so a manifest
// without Eclipse work needs no path.
void ReadEclipse(SessionManifest& manifest, const JsonObject& eclipse)
{
    using M = SessionManifest;
    ReadJsonField<M>(QStringLiteral("path"), &manifest, eclipse, &M::SetEclipsePath,
                     &JsonValueBase::GetString, {QStringLiteral("path")});
    ReadJsonArrayField<M>(QStringLiteral("install"), eclipse, &manifest, &M::PushBackEclipseActionInstall,
                          &DeserializeActionInstall, None);
    ReadJsonArrayField<M>(QStringLiteral("remove"), eclipse, &manifest, &M::PushBackEclipseActionRemove,
                          &DeserializeActionRemove, None);
}

// No key is required in this group: an empty "visualStudio" object is accepted and adds nothing.
void ReadVisualStudio(SessionManifest& manifest, const JsonObject& visualStudio)
{
    using M = SessionManifest;
    ReadJsonArrayField<M>(QStringLiteral("install"), visualStudio, &manifest, &M::PushBackVSActionInstall,
                          &DeserializeVSActionInstall, None);
    ReadJsonArrayField<M>(QStringLiteral("remove"), visualStudio, &manifest, &M::PushBackVSActionRemove,
                          &DeserializeVSActionRemove, None);
}

} // namespace

std::unique_ptr<SessionManifest> DeserializeSessionManifest(const JsonObject& object)
{
    Core::LogInfo(QStringLiteral("Deserializing Session Manifest from JSON"));
    auto manifest = std::make_unique<SessionManifest>();
    // Read first, so a manifest of another type is refused before any of its actions are looked
    // at.
    ReadManifestHeaderOfType(*manifest, object, ManifestType::SessionManifest);
    ReadJsonArrayField<SessionManifest>(QStringLiteral("deferredCustomActions"), object, manifest.get(),
                                        &SessionManifest::PushBackDeferredCustomAction,
                                        &DeserializeDeferredCustomAction, None);
    // The writer leaves out a group without work, so a missing key is normal and is tested before
    // At is called.
    if (object.HasMember(QStringLiteral("eclipse"))) {
        ReadEclipse(*manifest, object.At(QStringLiteral("eclipse")).GetJsonObject());
    }
    if (object.HasMember(QStringLiteral("visualStudio"))) {
        ReadVisualStudio(*manifest, object.At(QStringLiteral("visualStudio")).GetJsonObject());
    }
    Core::LogInfo(QStringLiteral("Deserializing Session Manifest from JSON - done."));
    return manifest;
}

} // namespace BramoInstaller::DataModel
