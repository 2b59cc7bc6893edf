// The view models of the products and the questions the front end asks about one component's model.
// Everything that reads the active product's graph does so under the graph lock.

#include "installer/engine/Installer.h"

#include "core/exception/InvalidOperationException.h"
#include "core/log/Log.h"
#include "core/manifest/Manifest.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "installer/graph/FreedSizes.h"
#include "installer/graph/NodeVisibility.h"
#include "installer/models/ComponentUIModel.h"
#include "installer/models/ProductUIModel.h"
#include "installer/packages/Product.h"
#include "installer/packages/UnifiedObjectsPool.h"

#include <QFileInfo>
#include <QHash>
#include <QUrl>

namespace BramoInstaller::InstallClient {

namespace {

using GraphLock = std::lock_guard<std::recursive_mutex>;

const QString pngDataPrefix = QStringLiteral("data:image/png;base64,");

// A node without a manifest still gets a model, built on a default Display. The third constructor
// argument is true as soon as the node has at least one mutually exclusive node.
std::shared_ptr<ComponentUIModel> ModelOf(ComponentNode* node)
{
    const DataModel::UnifiedPackageManifest* manifest = node->GetManifest();
    auto model = std::make_shared<ComponentUIModel>(
        node->GetIndex(), manifest != nullptr ? manifest->GetDisplay() : DataModel::Display(),
        !node->mutuallyExclusiveNodes.isEmpty());
    // The card's size is what unticking it takes off the totals.
    const FreedSizes freed = SizesFreedWith(node);
    model->SetInclusiveSizes(freed.downloadSize, freed.installationSize);
    return model;
}

/// The listed children of the node with the type of the edge that shows each, in edge order.
QList<QPair<ComponentNode*, DataModel::DependencyType>> ListedEdges(ComponentNode* node)
{
    QList<QPair<ComponentNode*, DataModel::DependencyType>> children;
    for (const ComponentNode::Edge& edge : node->children) {
        // An edge pairs the child with its dependency record. A null in either half drops the edge
        // before EdgeShowsChild is asked, because both are dereferenced there and below.
        if (edge.first != nullptr && edge.second && EdgeShowsChild(*edge.second, edge.first)) {
            children.append({edge.first, edge.second->type});
        }
    }
    return children;
}

/// The models of the listed children down to the depth, one per component (the first occurrence), each
/// with the listed children of its own as its dependencies.
void CollectComponents(ComponentNode* node, int depth, QList<std::shared_ptr<ComponentUIModel>>& models,
                       QList<Index>& seen)
{
    // The depth counts levels below the starting node and also bounds the recursion. With 2 at the
    // root, the root's listed children are visited at depth 2, their children at depth 1, and the
    // calls at depth 0 return at once.
    if (depth <= 0) {
        return;
    }
    for (const auto& [child, type] : ListedEdges(node)) {
        Q_UNUSED(type);
        std::shared_ptr<ComponentUIModel> model = ModelOf(child);
        for (const auto& [grandchild, edgeType] : ListedEdges(child)) {
            // The dependency gets a model object of its own, separate from the one that may stand
            // for the same component in models. A change to one is therefore not seen in the
            // other.
            model->AddDependency(ModelOf(grandchild), static_cast<int>(edgeType));
        }
        // Components are told apart by Index, and the model of a repeated one is dropped.
        if (!seen.contains(child->GetIndex())) {
            seen.append(child->GetIndex());
            models.append(model);
        }
        // The recursion also runs for a component already seen, since this occurrence may lie
        // higher than the first. Take a root listing A and B, where A lists B and B lists C: B is
        // first met under A, where the depth runs out before C. C is collected only when B comes
        // up again directly under the root, so the order is A, B, C.
        CollectComponents(child, depth - 1, models, seen);
    }
}

// Picks the icon source in a fixed order: an existing local file as a file URL, then embedded
// data, then the resource's own URL. A file name that leads to no regular file falls through to
// the next source instead of failing.
QString IconText(const DataModel::MediaResource& icon)
{
    const QFileInfo file(icon.GetFileName());
    if (!icon.GetFileName().isEmpty() && file.exists() && file.isFile()) {
        return QUrl::fromLocalFile(file.absoluteFilePath()).toString();
    }
    if (!icon.GetBase64().isEmpty()) {
        // Data that already carries the prefix is passed on unchanged, so it is not prefixed
        // twice. Bare data "abc" becomes "data:image/png;base64,abc".
        return icon.GetBase64().startsWith(pngDataPrefix) ? icon.GetBase64()
                                                          : pngDataPrefix + icon.GetBase64();
    }
    return icon.GetUrl();
}

} // namespace

// Returns a newly allocated model on each successful call, and null for a null product or one
// without a manifest. GetInstalledProducts puts the result straight into a shared_ptr, so two
// owners must not be given the same pointer.
ProductUIModel* Installer::GetProductUIModel(Product* product, bool withComponents)
{
    if (product == nullptr || product->GetManifest() == nullptr) {
        return nullptr;
    }
    const DataModel::UnifiedPackageManifest* manifest = product->GetManifest();
    const DataModel::Display display = manifest->GetDisplay();
    const DataModel::MediaResource icon = display.GetIcon();
    const DataModel::LocalizedResource texts = display.GetCurrentLocalizedResource();

    QList<std::shared_ptr<ComponentUIModel>> components;
    // Without components neither the graph lock is taken nor a graph loaded, which keeps the
    // listing of installed products from building a graph per product.
    if (withComponents) {
        const GraphLock lock(graphMutex);
        // The graph is loaded on first need. If loading fails, the model is still returned, with
        // an empty component list.
        if (product->GetGraph() != nullptr || product->LoadGraph() == Core::ReturnCode::Success) {
            if (ComponentNode* root = product->GetGraph()->root) {
                QList<Index> seen;
                CollectComponents(root, 2, components, seen);
            }
        }
    }
    // A version text in the localized resource takes precedence over the version number of the
    // manifest.
    const QString version =
        texts.GetVersion().isEmpty() ? manifest->GetVersion().ToString() : texts.GetVersion();
    return new ProductUIModel(product->GetIndex(), texts.GetTitle(), version, IconText(icon),
                              icon.GetScaleFactor(), texts.GetDescription(), product->GetInstallDir(),
                              texts.GetWhatsIncludedTitle(), texts.GetLinks(), components,
                              metaVariables.get());
}

QList<ProductListItem> Installer::GetComponentList()
{
    QList<ProductListItem> items;
    const GraphLock lock(graphMutex);
    // UpgradeGraph loads the graph if needed and runs the installed filter when it has a source
    // for it, so it has to come before the install states are read below.
    ComponentGraph* graph = UpgradeGraph();
    if (graph == nullptr || graph->root == nullptr) {
        return items;
    }
    QList<std::shared_ptr<ComponentUIModel>> components;
    QList<Index> seen;
    CollectComponents(graph->root, 2, components, seen);
    for (const std::shared_ptr<ComponentUIModel>& component : std::as_const(components)) {
        const Index index = component->GetIndex();
        // The model does not hand out its node, so the node is looked up again by the three parts
        // of the index. If there is no pool or no match, the component is listed as not installed.
        ComponentNode* node =
            graph->pool != nullptr ? graph->pool->Find(index.id, index.version, index.language) : nullptr;
        ProductListItem item;
        item.id = index.id;
        item.version = index.version;
        item.language = index.language;
        item.title = component->GetName();
        item.installed = node != nullptr && node->installState == ComponentData::Installed;
        items.append(item);
    }
    return items;
}

// The answer is null when no product is active, because the null product is passed on to
// GetProductUIModel.
ProductUIModel* Installer::GetActiveProductUIModel()
{
    return GetProductUIModel(activeProduct, true);
}

// Works in two passes, because whether several versions are installed can be told only once all
// models are collected. Products whose model cannot be made are left out of both the log and the
// answer.
QList<std::shared_ptr<ProductUIModel>> Installer::GetInstalledProducts()
{
    QList<std::shared_ptr<ProductUIModel>> models;
    QStringList lines;
    if (productsPool) {
        productsPool->ForEach([&](Product* product) {
            if (!product->IsInstalled()) {
                return;
            }
            std::shared_ptr<ProductUIModel> model(GetProductUIModel(product, false));
            if (!model) {
                return;
            }
            // The four values go into one arg call, which replaces the markers in a single pass. A
            // "%2" inside a product name therefore stays plain text.
            lines.append(
                QStringLiteral("Id: %1, name: %2, version: %3, installation directory: %4")
                    .arg(product->GetId(), model->GetName(), model->GetVersion(), product->GetInstallDir()));
            models.append(model);
        });
    }
    if (!lines.isEmpty()) {
        lines.prepend(QStringLiteral("The following products are installed by the moment:"));
        lines.append(QStringLiteral("End of installed products list."));
        Core::LogUserInfo(lines.join(QLatin1Char('\n')));
    }
    QHash<QString, int> versions;
    for (const std::shared_ptr<ProductUIModel>& model : std::as_const(models)) {
        model->SetMultipleVersionsInstalled(false);
        ++versions[model->GetIndex().id];
    }
    for (const std::shared_ptr<ProductUIModel>& model : std::as_const(models)) {
        // Counting goes by id alone. Two models with the same id give a count of 2 and both are
        // flagged, while an id that occurs once gives 1 and stays unflagged.
        model->SetMultipleVersionsInstalled(versions.value(model->GetIndex().id) > 1);
    }
    return models;
}

// Goes from the model back to the product through the pool. A null model, a missing pool or an
// unknown index is logged and answered with a null string, not an exception, unlike the component
// queries below.
QString Installer::GetProductInstallDir(ProductUIModel* model)
{
    Product* product = nullptr;
    if (model != nullptr && productsPool) {
        const Index index = model->GetIndex();
        product = productsPool->Find(index.id, index.version, index.language);
    }
    if (product == nullptr) {
        Core::LogError(QStringLiteral("Cannot get product install dir for product model '%1'")
                           .arg(model != nullptr ? model->GetIndex().ObjectId() : QString()));
        return QString();
    }
    return product->GetInstallDir();
}

// Turns a component model into its node in the active graph, or throws. The callers hold the graph
// lock around the call and around their use of the node, because the node belongs to the graph and
// ReloadPackages replaces the pools under that lock.
ComponentNode* Installer::RequireNode(ComponentUIModel* model, const char* nullModelText) const
{
    ComponentGraph* graph = RequireActiveGraph();
    if (model == nullptr) {
        throw Core::InvalidOperationException(QString::fromLatin1(nullModelText));
    }
    const Index index = model->GetIndex();
    ComponentNode* node =
        graph->pool != nullptr ? graph->pool->Find(index.id, index.version, index.language) : nullptr;
    if (node == nullptr) {
        throw Core::InvalidOperationException(
            QStringLiteral("<Installer>: Cannot get node '%1' from product's graph.").arg(index.ObjectId()));
    }
    return node;
}

namespace {

const char* const nullComponentModel = "<Installer>: Cannot get node for null component model.";

} // namespace

bool Installer::IsComponentInstalledToCurrentDir(ComponentUIModel* model)
{
    const GraphLock lock(graphMutex);
    // The guard is destroyed after the return expression is evaluated, so the node is still
    // protected while it is read.
    return RequireNode(model, nullComponentModel)->IsInstalledToCurrentDir(true);
}

bool Installer::IsComponentSelected(ComponentUIModel* model)
{
    const GraphLock lock(graphMutex);
    // Any selection state other than Selected answers false.
    return RequireNode(model, nullComponentModel)->selectionState == ComponentNode::Selected;
}

bool Installer::IsTopLevelComponent(ComponentUIModel* model, const QList<DataModel::DependencyType>& types)
{
    const GraphLock lock(graphMutex);
    ComponentGraph* graph = RequireActiveGraph();
    // This query needs just the index and not the node, so it does its own null check with its own
    // text instead of going through RequireNode.
    if (model == nullptr) {
        throw Core::InvalidOperationException(
            QStringLiteral("<Installer>: Cannot get IsTopLevel for null component model."));
    }
    return IsTopLevelNode(graph, model->GetIndex(), types);
}

bool Installer::IsComponentDisabled(ComponentUIModel* model)
{
    const GraphLock lock(graphMutex);
    // Any state other than Enabled counts as disabled.
    return RequireNode(model, nullComponentModel)->disabledState != ComponentNode::Enabled;
}

QString Installer::GetComponentDisabledReason(ComponentUIModel* model)
{
    const GraphLock lock(graphMutex);
    return RequireNode(model, nullComponentModel)->disabledReason;
}

QString Installer::GetComponentDisabledDetails(ComponentUIModel* model)
{
    const GraphLock lock(graphMutex);
    return RequireNode(model, nullComponentModel)->disabledDetails;
}

} // namespace BramoInstaller::InstallClient
