/*
 * Presents one product through the manifest it currently points to, and loads its package content
 * and component graph on demand. The header getters go through that pointer, so their answers can
 * change when LoadGraph moves it to the manifest of the graph's root. A CoreException from loading
 * the content or creating the graph is logged and turned into a return code.
 */
#include "installer/packages/Product.h"

#include "core/log/Log.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "installer/packages/Package.h"

namespace BramoInstaller::InstallClient {

Product::Product(Package* package, DataModel::UnifiedPackageManifest* manifest)
    : manifest(manifest), package(package)
{
    // A product without a package is allowed; it has nothing to relay, and LoadPackage then
    // answers Error.
    if (package != nullptr) {
        connect(package, &Package::ProductDataLoadingStarted, this, &Product::ProductDataLoadingStarted);
    }
}

Product::~Product() = default;

QString Product::GetId() const
{
    return manifest->GetId();
}

Core::Version Product::GetVersion() const
{
    return manifest->GetVersion();
}

QString Product::GetLanguage() const
{
    return manifest->GetLanguage();
}

Index Product::GetIndex() const
{
    return Index{GetId(), GetVersion(), GetLanguage()};
}

QString Product::Describe() const
{
    // The three values go into one arg call, so a "%2" inside an id is not taken for a
    // placeholder.
    return QStringLiteral("id: '%1', version: '%2' and language: '%3'")
        .arg(GetId(), GetVersion().ToString(), GetLanguage());
}

Core::ReturnCode Product::LoadPackage()
{
    if (package == nullptr) {
        Core::LogError(QStringLiteral("Can't load package of product with %1, because package is nullptr")
                           .arg(Describe()));
        return Core::ReturnCode::Error;
    }
    try {
        package->LoadContent();
    } catch (const Core::CoreException& failure) {
        Core::LogError(QStringLiteral("Failed to load package of product with %1, error: '%2'")
                           .arg(Describe(), failure.GetMessage()));
        return Core::ReturnCode::Error;
    }
    return Core::ReturnCode::Success;
}

Core::ReturnCode Product::LoadGraph()
{
    if (LoadPackage() != Core::ReturnCode::Success) {
        Core::LogError(
            QStringLiteral(
                "Can't create graph for package of product with %1, because package failed to load content.")
                .arg(Describe()));
        return Core::ReturnCode::Error;
    }
    if (graph) {
        return Core::ReturnCode::Success;
    }
    try {
        graph = package->CreateProductGraph(GetId(), GetVersion(), GetLanguage());
    } catch (const Core::CoreException& failure) {
        Core::LogError(failure.GetMessage());
        graph.reset();
    }
    // Covers both a thrown failure and a null answer. No graph is kept, so a later call tries to
    // build it again.
    if (!graph) {
        Core::LogError(
            QStringLiteral("Failed to create graph for package of product with %1").arg(Describe()));
        return Core::ReturnCode::Error;
    }
    if (graph->root != nullptr) {
        manifest = graph->root->GetManifest();
    } else {
        // Still a success: the product keeps its earlier manifest, and callers must check the root
        // before they use it.
        Core::LogWarning(QStringLiteral("Root of the built graph is NULL."));
    }
    return Core::ReturnCode::Success;
}

} // namespace BramoInstaller::InstallClient
