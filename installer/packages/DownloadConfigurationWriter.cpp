#include "installer/packages/DownloadConfigurationWriter.h"

#include "core/json/JsonArray.h"
#include "core/json/JsonDocument.h"
#include "core/json/JsonObject.h"
#include "core/manifest/PackageManifest.h"
#include "core/manifest/writer/ManifestHeaderWriter.h"
#include "installer/graph/GraphWalks.h"
#include "installer/graph/NodeVisibility.h"
#include "installer/packages/ManifestFileFields.h"

namespace BramoInstaller::InstallClient {

namespace {

using Core::Json::JsonArray;
using Core::Json::JsonObject;

JsonObject StartupProduct(const DataModel::Manifest& root)
{
    JsonObject product;
    product.InsertMember(QStringLiteral("id"), root.GetId());
    product.InsertMember(QStringLiteral("version"), root.GetVersion().ToString());
    if (!root.GetLanguage().isEmpty()) {
        product.InsertMember(QStringLiteral("language"), root.GetLanguage());
    }
    return product;
}

JsonObject Display(DataModel::PackageManifest& packageManifest, const QString& productId)
{
    JsonArray localized;
    for (const auto& entry : packageManifest.GetPackages()) {
        if (entry->GetType() != DataModel::ManifestType::Product || entry->GetId() != productId) {
            continue;
        }
        const DataModel::Display display = entry->GetDisplay();
        for (const DataModel::LocalizedResource& resource : display.GetAllLocalizedResources()) {
            JsonObject text;
            text.InsertMember(QStringLiteral("language"), resource.GetLanguage());
            text.InsertMember(QStringLiteral("title"), resource.GetTitle());
            localized.PushBack(text);
        }
        break;
    }
    JsonObject display;
    display.InsertMember(QStringLiteral("localized"), localized);
    return display;
}

JsonArray ChosenPackages(ComponentNode* root)
{
    JsonArray packages;
    VisitDepthFirst(
        root,
        [&packages](ComponentNode* node) {
            if (node->selectionState != ComponentData::Selected || !IsNodeVisible(node)) {
                return;
            }
            JsonObject entry;
            DataModel::SerializeManifestHeader(*node->GetManifest(), entry);
            packages.PushBack(entry);
        },
        false);
    return packages;
}

} // namespace

DownloadConfigurationWriter::DownloadConfigurationWriter(DataModel::PackageManifest& packageManifest,
                                                         ComponentGraph* graph)
    : packageManifest(packageManifest), graph(graph)
{
}

Core::ReturnCode DownloadConfigurationWriter::Write(const QString& path)
{
    Core::Json::JsonDocument document;
    document.SetObject();
    InsertFileHeader(document, packageManifest, QStringLiteral("downloadconfig"));
    if (graph != nullptr && graph->root != nullptr) {
        const DataModel::UnifiedPackageManifest* root = graph->root->GetManifest();
        JsonObject product = StartupProduct(*root);
        document.InsertMember(QStringLiteral("startupProduct"), product);
        JsonObject display = Display(packageManifest, root->GetId());
        document.InsertMember(QStringLiteral("display"), display);
        JsonArray packages = ChosenPackages(graph->root);
        document.InsertMember(QStringLiteral("packages"), packages);
    }
    return document.WriteJsonFile(path, true);
}

} // namespace BramoInstaller::InstallClient
