#pragma once

// For the installer engine's tests only: it reaches into the engine, so only test programs that link the
// engine include it.

#include "core/metavariables/MetaVariablesManager.h"
#include "installer/graph/GraphBuilder.h"
#include "installer/packages/UnifiedObjectsPool.h"
#include "tests/support/ComponentFolders.h"

#include <QTemporaryDir>

namespace BramoInstaller::TestSupport {

/// A product's node pool and graph made from component manifests written for the test: Add writes a
/// component's folder and puts its node into the pool, Build builds the graph from a root and links the
/// mutually exclusive groups, as a package does.
class ProductGraphFixture
{
public:
    ProductGraphFixture() : folders(scratch.path()) { graph.pool = &pool; }

    /// The node of a new component (folder "<id>-<version>[-<language>]").
    InstallClient::ComponentNode* Add(const QString& id, const QString& version = QStringLiteral("1.0"),
                                      const QString& members = {}, const QString& language = {},
                                      const QString& type = QStringLiteral("component"))
    {
        QString folder = id + QLatin1Char('-') + version;
        if (!language.isEmpty()) {
            folder += QLatin1Char('-') + language;
        }
        const InstallClient::Index index{id, Core::Version(version), language};
        return pool.GetOrAdd(
            index,
            folders.Write(folder, ComponentFolders::ManifestJson(id, version, members, language, type)),
            environment, InstallClient::FileSizes());
    }
    /// A component of the manifest type "product", the root of a product's graph.
    InstallClient::ComponentNode* AddProduct(const QString& id, const QString& members = {})
    {
        return Add(id, QStringLiteral("1.0"), members, {}, QStringLiteral("product"));
    }
    /// Builds from the root; exceptions of the build pass through.
    InstallClient::ComponentGraph* Build(InstallClient::ComponentNode* root)
    {
        graph.root = root;
        InstallClient::BuildGraph(&graph, root);
        InstallClient::LinkMutuallyExclusiveNodes(&graph);
        return &graph;
    }
    InstallClient::ComponentNode* Node(const QString& id, const QString& version = QStringLiteral("1.0"),
                                       const QString& language = {}) const
    {
        return pool.Find(id, Core::Version(version), language);
    }
    QString Directory() const { return scratch.path(); }

    QTemporaryDir scratch;
    ComponentFolders folders;
    std::shared_ptr<MetaVariables::MetaVariablesManager> environment =
        std::make_shared<MetaVariables::MetaVariablesManager>();
    InstallClient::ComponentNodePool pool;
    InstallClient::ComponentGraph graph;
};

} // namespace BramoInstaller::TestSupport
