#pragma once

// Generated product graphs of 10,000 components for the installer engine's benchmarks, shaped three ways:
// - Chain: each component requires the next one;
// - FanOut: the product requires every component directly;
// - Layered: 100 layers of 100, each component requiring 3 of the next layer, the product all of the first.
// Each manifest is a real file beside a real node pool, listed with its SHA-256 as a content manifest lists
// it. Only benchmark programs that link the engine include this.

#include "core/installclient/ManifestReference.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "installer/graph/GraphBuilder.h"
#include "installer/packages/UnifiedObjectsPool.h"
#include "tests/support/TestCheckSum.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

namespace BramoInstaller::Bench {

constexpr int generatedComponentCount = 10000;
constexpr int generatedLayerWidth = 100;

enum class GraphShape
{
    Chain,
    FanOut,
    Layered,
};

inline QString GeneratedName(int i)
{
    return QStringLiteral("c%1").arg(i);
}

inline QStringList GeneratedDependencies(GraphShape shape, int i)
{
    QStringList ids;
    switch (shape) {
    case GraphShape::Chain:
        if (i + 1 < generatedComponentCount) {
            ids.append(GeneratedName(i + 1));
        }
        break;
    case GraphShape::FanOut:
        break;
    case GraphShape::Layered:
        if (i + generatedLayerWidth < generatedComponentCount) {
            const int next = (i / generatedLayerWidth + 1) * generatedLayerWidth;
            for (int k = 0; k < 3; ++k) {
                ids.append(GeneratedName(next + (i % generatedLayerWidth + k * 37) % generatedLayerWidth));
            }
        }
        break;
    }
    return ids;
}

inline QStringList GeneratedRootDependencies(GraphShape shape)
{
    QStringList ids;
    const int count = shape == GraphShape::Chain    ? 1
                      : shape == GraphShape::FanOut ? generatedComponentCount
                                                    : generatedLayerWidth;
    for (int i = 0; i < count; ++i) {
        ids.append(GeneratedName(i));
    }
    return ids;
}

/// members: further JSON members of every manifest (a fragment ending in ","), e.g. sizes and payloads.
inline QByteArray GeneratedManifest(const QString& id, const QString& type, const QStringList& dependencies,
                                    const QString& members = {})
{
    QStringList entries;
    for (const QString& dependency : dependencies) {
        entries.append(QStringLiteral(R"({"id":"%1","version":"[1.0]","type":"required","visible":false})")
                           .arg(dependency));
    }
    return QStringLiteral(R"({"id":"%1","version":"1.0","type":"%2","visible":true,%3"dependencies":[%4]})")
        .arg(id, type, members, entries.join(QLatin1Char(',')))
        .toUtf8();
}

/// The manifest files of one shape. productMembers and componentMembers go into the product's and into
/// every component's manifest.
struct GeneratedFixture
{
    explicit GeneratedFixture(GraphShape shape, const QString& productMembers = {},
                              const QString& componentMembers = {})
    {
        Write(QStringLiteral("product"),
              GeneratedManifest(QStringLiteral("product"), QStringLiteral("product"),
                                GeneratedRootDependencies(shape), productMembers));
        for (int i = 0; i < generatedComponentCount; ++i) {
            Write(GeneratedName(i), GeneratedManifest(GeneratedName(i), QStringLiteral("component"),
                                                      GeneratedDependencies(shape, i), componentMembers));
        }
    }

    void Write(const QString& id, const QByteArray& json)
    {
        InstallClient::ManifestReference reference;
        reference.path = QDir(folder.path()).filePath(id + QStringLiteral("/manifest.json"));
        QDir().mkpath(QFileInfo(reference.path).path());
        QFile file(reference.path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(json);
        }
        reference.checksums = {TestSupport::MakeCheckSum(
            Core::ChecksumAlgorithm::sha256,
            QString::fromLatin1(QCryptographicHash::hash(json, QCryptographicHash::Sha256).toHex()))};
        references.emplace_back(id, reference);
    }

    QTemporaryDir folder;
    std::vector<std::pair<QString, InstallClient::ManifestReference>> references;
};

/// A pool with its graph, built from the fixture.
struct GeneratedProduct
{
    explicit GeneratedProduct(const GeneratedFixture& fixture)
    {
        graph.pool = &pool;
        for (const auto& [id, reference] : fixture.references) {
            InstallClient::ComponentNode* node =
                pool.GetOrAdd(InstallClient::Index{id, Core::Version("1.0"), {}}, reference, environment,
                              InstallClient::FileSizes());
            if (id == QStringLiteral("product")) {
                graph.root = node;
            }
        }
        InstallClient::BuildGraph(&graph, graph.root);
    }

    void ClearEdges()
    {
        pool.ForEach([](InstallClient::ComponentNode* node) {
            node->children.clear();
            node->parents.clear();
            node->detached = true;
        });
    }
    void SetSelection(int state)
    {
        pool.ForEach([state](InstallClient::ComponentNode* node) { node->selectionState = state; });
    }
    InstallClient::ComponentNode* Node(int i) const
    {
        return pool.Find(GeneratedName(i), Core::Version("1.0"), {});
    }

    std::shared_ptr<MetaVariables::MetaVariablesManager> environment =
        std::make_shared<MetaVariables::MetaVariablesManager>();
    InstallClient::ComponentNodePool pool;
    InstallClient::ComponentGraph graph;
};

} // namespace BramoInstaller::Bench
