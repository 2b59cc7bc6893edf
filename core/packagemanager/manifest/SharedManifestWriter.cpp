/*
 * Turns a SharedManifest into JSON by writing its header and then nesting arrays: shortcuts, and
 * within each the headers of its packages. Inner values are complete before they are inserted into
 * the outer ones.
 */
#include "core/packagemanager/manifest/SharedManifestWriter.h"

#include "core/json/JsonArray.h"
#include "core/json/JsonObject.h"
#include "core/log/Log.h"
#include "core/manifest/writer/ManifestHeaderWriter.h"

namespace BramoInstaller::DataModel {

void SerializeSharedManifest(const SharedManifest& manifest, Core::Json::JsonDocument& document)
{
    Core::LogInfo(QStringLiteral("Writing Shared Manifest content to JSON document"));
    if (!document.IsObject()) {
        document.SetObject();
    }
    SerializeManifestHeader(manifest, document);
    Core::Json::JsonArray shortcuts;
    for (const ShortcutReference& reference : manifest.GetShortcuts()) {
        Core::Json::JsonObject shortcut;
        shortcut.InsertMember(QStringLiteral("id"), reference.GetId());
        shortcut.InsertMember(QStringLiteral("path"), reference.GetPath());
        Core::Json::JsonArray packages;
        // The header writer used for the document also serves here, so a package carries the
        // "type" that the reader demands. A shortcut with two packages gets an array of two
        // headers.
        for (const Manifest& package : reference.GetPackages()) {
            Core::Json::JsonObject header;
            SerializeManifestHeader(package, header);
            packages.PushBack(header);
        }
        shortcut.InsertMember(QStringLiteral("packages"), packages);
        shortcuts.PushBack(shortcut);
    }
    document.InsertMember(QStringLiteral("shortcuts"), shortcuts);
}

} // namespace BramoInstaller::DataModel
