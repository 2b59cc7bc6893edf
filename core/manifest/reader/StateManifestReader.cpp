/*
 * Reads a state manifest, the record of installed packages, from its JSON root. The header comes
 * first, then the manifest's own texts, then the free-form settings, and last the packages, each
 * converted by DeserializePackageState. The specialization at the end connects this reader to the
 * generic manifest loading, so both entry points run the same code.
 */
#include "core/manifest/reader/StateManifestReader.h"

#include "core/json/JsonMemberWrapper.h"
#include "core/log/Log.h"
#include "core/manifest/reader/ArrayOfObjects.h"
#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/ManifestHeaderReader.h"

namespace BramoInstaller::DataModel {

using Core::Json::JsonObject;
using Core::Json::JsonValueBase;

PackageState DeserializePackageState(const JsonObject& object)
{
    // Shared by all seven reads; "language", "installDir" and "installSize" are not in it and so
    // may be absent.
    const QStringList required{QStringLiteral("id"), QStringLiteral("version"), QStringLiteral("type"),
                               QStringLiteral("installState")};
    using P = PackageState;
    const auto text = &JsonValueBase::GetString;
    PackageState state;
    ReadJsonField(QStringLiteral("id"), &state, object, &P::SetId, text, required);
    ReadJsonField(QStringLiteral("version"), &state, object, &P::SetVersion, text, required);
    // The converter turns the text into a ManifestType, so the record stores an enumeration value
    // and not the written text.
    ReadJsonField(QStringLiteral("type"), &state, object, &P::SetType, &StringToManifestType, required);
    ReadJsonField(QStringLiteral("language"), &state, object, &P::SetLanguage, text, required);
    // A table of names takes the place of a converter for this enumeration.
    ReadJsonField(QStringLiteral("installState"), &state, object, &P::SetInstallState, InstallStateNames(),
                  required);
    ReadJsonField(QStringLiteral("installDir"), &state, object, &P::SetInstallDir, text, required);
    ReadJsonField(QStringLiteral("installSize"), &state, object, &P::SetInstallSize, &JsonValueBase::GetInt64,
                  required);
    return state;
}

std::unique_ptr<StateManifest> DeserializeStateManifest(const JsonObject& root)
{
    Core::LogInfo(QStringLiteral("Deserializing State Manifest from JSON"));
    auto manifest = std::make_unique<StateManifest>();
    // A non-owning pointer for the field readers and the lambda below. The unique_ptr keeps
    // ownership, so the manifest is freed if any read throws.
    StateManifest* record = manifest.get();
    // Reading the header first means that a header error is reported ahead of any error in the
    // fields below.
    ReadManifestHeaderOfType(*record, root, ManifestType::StateManifest);

    using S = StateManifest;
    const QStringList none;
    const auto text = &JsonValueBase::GetString;
    ReadJsonField(QStringLiteral("manifestVersion"), record, root, &S::SetManifestVersion, text, none);
    ReadJsonField(QStringLiteral("installDate"), record, root, &S::SetInstallDate, text, none);
    ReadJsonField(QStringLiteral("modifyDate"), record, root, &S::SetModifyDate, text, none);
    const QString settingsKey = QStringLiteral("settings");
    // The member names are not fixed here, so each one is passed on with its value instead of
    // being matched to a setter. {"a": "x", "b": "y"} makes two calls, ("a", "x") and ("b", "y").
    // Without the key no setting is added.
    if (root.HasMember(settingsKey)) {
        const JsonObject settings = root.At(settingsKey).GetJsonObject();
        for (const Core::Json::JsonMemberWrapper& member : settings) {
            record->PushBackSetting(member.GetName().GetString(), member.GetValue().GetString());
        }
    }
    // Runs before the function returns, so capturing the raw pointer is enough; the manifest
    // outlives the loop.
    ForEachArrayObject(root, QStringLiteral("packages"), [record](const JsonObject& element) {
        record->PushBackPackage(DeserializePackageState(element));
    });

    // Reached only when nothing has thrown: a start line in the log without this one points to a
    // failed read.
    Core::LogInfo(QStringLiteral("Deserializing State Manifest from JSON - done."));
    return manifest;
}

// Lets code that is generic over the manifest type reach this reader through
// DeserializeManifestFamily<StateManifest>.
template <> std::unique_ptr<StateManifest> DeserializeManifestFamily<StateManifest>(const JsonObject& root)
{
    return DeserializeStateManifest(root);
}

} // namespace BramoInstaller::DataModel
