#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/installclient/ManifestReference.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
} // namespace BramoInstaller::MetaVariables

namespace BramoInstaller::TestSupport {

/// Component folders written for a test below a directory the caller owns: "<name>/manifest.json" from a
/// JSON text, referenced with the file's SHA-256 as a content manifest lists it, so it loads without a
/// signature.
class ComponentFolders
{
public:
    explicit ComponentFolders(const QString& directory);

    /// The manifest text of a component: the header and, when given, further members (a JSON fragment
    /// such as "\"visible\":true,\"dependencies\":[...]").
    static QByteArray ManifestJson(const QString& id, const QString& version, const QString& members = {},
                                   const QString& language = {},
                                   const QString& type = QStringLiteral("component"));
    /// A dependency entry for ManifestJson's members; visible is "true", "false" or empty for none.
    static QString Dependency(const QString& id, const QString& range, const QString& type,
                              const QString& visible = {});
    /// The "dependencies" member over Dependency entries.
    static QString Dependencies(const QStringList& entries);

    /// Writes "<folder>/manifest.json"; the reference carries its checksum unless withChecksum is false.
    InstallClient::ManifestReference Write(const QString& folder, const QByteArray& json,
                                           bool withChecksum = true) const;
    /// A node over a freshly written manifest, loaded already; fails the calling test when it does not
    /// load.
    std::unique_ptr<InstallClient::ComponentNode>
    LoadNode(const QString& folder, const QByteArray& json,
             std::shared_ptr<MetaVariables::MetaVariablesManager> environment = {}) const;
    /// An edge as the graph builder makes it, without a manifest dependency behind it.
    static void Link(InstallClient::ComponentNode* parent, InstallClient::ComponentNode* child,
                     DataModel::DependencyType type = DataModel::DependencyType::Required,
                     DataModel::Visibility visibility = DataModel::Visibility::NotSet);

    QString Directory() const { return directory; }

private:
    QString directory;
};

} // namespace BramoInstaller::TestSupport
