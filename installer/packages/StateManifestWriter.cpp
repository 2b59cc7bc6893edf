/*
 * Builds the whole state document in memory and hands it to the JSON writer in one step at the
 * end. Write first adds the file header, dates and settings, then walks the node pool and adds an
 * entry for each node it can describe. An entry pairs a manifest header with a RecordedState, and
 * either part may come from the live node or from the state recorded earlier. A CoreException from
 * one node is handled inside the walk, so the other nodes are still saved.
 */
#include "installer/packages/StateManifestWriter.h"

#include "core/constants/NameConstants.h"
#include "core/exception/CoreException.h"
#include "core/json/JsonArray.h"
#include "core/json/JsonDocument.h"
#include "core/json/JsonObject.h"
#include "core/log/Log.h"
#include "core/manifest/PackageManifest.h"
#include "core/manifest/PackageState.h"
#include "core/manifest/StateManifest.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "installer/packages/ManifestFileFields.h"

#include <QDateTime>

#include <algorithm>

namespace BramoInstaller::InstallClient {

namespace {

using Core::Json::JsonArray;
using Core::Json::JsonObject;

// The install data of an entry, in one shape for both sources: the live node and the earlier
// record.
struct RecordedState
{
    bool installed = false;
    QString installDir;
    qint64 installSize = 0;
};

RecordedState RecordedOf(const DataModel::PackageState& entry)
{
    return {entry.GetInstallState() == DataModel::InstallState::Installed, entry.GetInstallDir(),
            entry.GetInstallSize()};
}

// Takes the header as the common Manifest type, so that a component's own manifest and a recorded
// PackageState both fit.
JsonObject StateEntry(const DataModel::Manifest& header, const RecordedState& state)
{
    JsonObject object;
    object.InsertMember(QStringLiteral("id"), header.GetId());
    object.InsertMember(QStringLiteral("version"), header.GetVersion().ToString());
    if (!header.GetLanguage().isEmpty()) {
        object.InsertMember(QStringLiteral("language"), header.GetLanguage());
    }
    object.InsertMember(QStringLiteral("type"), DataModel::ManifestTypeToString(header.GetType()));
    object.InsertMember(QStringLiteral("installState"),
                        state.installed ? QStringLiteral("Installed") : QStringLiteral("NotInstalled"));
    // Folder and size are left out for a component that is not installed, even when the state
    // carries values for them.
    if (state.installed) {
        object.InsertMember(QStringLiteral("installDir"), state.installDir);
        InsertInt64(object, QStringLiteral("installSize"), state.installSize);
    }
    return object;
}

JsonObject Settings(MetaVariables::MetaVariablesManager& environment)
{
    const QHash<QString, QString> values = environment.GetAllValues();
    QStringList names = values.keys();
    // Sorted only so that two writes of the same settings give the same bytes.
    std::sort(names.begin(), names.end());
    JsonObject settings;
    for (const QString& name : names) {
        settings.InsertMember(name, values.value(name));
    }
    return settings;
}

} // namespace

StateManifestWriter::StateManifestWriter(const DataModel::PackageManifest& packageManifest,
                                         MetaVariables::MetaVariablesManager& environment,
                                         const ComponentNodePool& nodes, const PackageStatesPool& recorded,
                                         const DataModel::StateManifest* loaded)
    : packageManifest(packageManifest), environment(environment), nodes(nodes), recorded(recorded),
      loaded(loaded)
{
}

Core::ReturnCode StateManifestWriter::Write(const QString& path)
{
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    // The first install date is carried over from the loaded state. With no state, or no valid
    // date in it, installDate and modifyDate get the same text.
    const QString installDate =
        loaded != nullptr && loaded->GetInstallDate().isValid() ? loaded->GetInstallDateString() : now;

    Core::Json::JsonDocument document;
    document.SetObject();
    InsertFileHeader(document, packageManifest, QStringLiteral("statemanifest"));
    document.InsertMember(QStringLiteral("installDate"), installDate);
    document.InsertMember(QStringLiteral("modifyDate"), now);
    JsonObject settings = Settings(environment);
    document.InsertMember(QStringLiteral("settings"), settings);

    JsonArray packages;
    nodes.ForEachIndexed([&](const Index& index, ComponentNode* node) {
        // Looked up by the pool's key, which is known even when the manifest cannot be read, and
        // before the try because both outcomes need it.
        const DataModel::PackageState* previous = recorded.Find(index.id, index.version, index.language);
        try {
            DataModel::UnifiedPackageManifest* manifest = node->GetSignedManifest();
            // The size depends on the type: a component with 10 bytes of its own and 90 in its
            // children is stored with 100 if it is a product and with 10 otherwise.
            RecordedState state{node->installState == ComponentData::Installed,
                                node->metaVariables->GetValue(Core::Constants::InstallDir, false).toString(),
                                manifest->GetType() == DataModel::ManifestType::Product
                                    ? node->installationSizeOwnPlusChildren
                                    : node->installationSizeOwn};
            // For a detached node the record wins over the live fields; without a record they are
            // written as they stand. The header still comes from the manifest.
            if (node->detached && previous != nullptr) {
                state = RecordedOf(*previous);
            }
            JsonObject entry = StateEntry(*manifest, state);
            packages.PushBack(entry);
        } catch (const Core::CoreException& failure) {
            // With neither a manifest nor a record there is nothing to write. The return leaves
            // only the lambda, so the walk goes on with the next node.
            if (previous == nullptr) {
                Core::LogInfo(QStringLiteral("Skipping node for state saving. Reason: '%1'.")
                                  .arg(failure.GetMessage()));
                return;
            }
            Core::LogInfo(
                QStringLiteral("Keeping the recorded state of '%1', its manifest cannot be read: '%2'.")
                    .arg(index.ObjectId(), failure.GetMessage()));
            // The record serves as header and state at once, so the entry repeats what was known
            // before.
            JsonObject entry = StateEntry(*previous, RecordedOf(*previous));
            packages.PushBack(entry);
        }
    });
    document.InsertMember(QStringLiteral("packages"), packages);
    return document.WriteJsonFile(path, true);
}

} // namespace BramoInstaller::InstallClient
