/*
 * Builds component manifests as JSON text, writes them below one base directory and loads them as
 * graph nodes. Text from Dependency passes through Dependencies into the members argument of
 * ManifestJson, and the resulting bytes go to Write or LoadNode. LoadNode uses Write for the file
 * and its reference, and Link joins finished nodes by hand. The text is pasted together without
 * escaping, so the arguments must already be valid inside JSON.
 */
#include "tests/support/ComponentFolders.h"

#include "core/metavariables/MetaVariablesManager.h"
#include "tests/support/TestCheckSum.h"
#include "tests/support/TestContent.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>

namespace BramoInstaller::TestSupport {

ComponentFolders::ComponentFolders(const QString& directory) : directory(directory) {}

QByteArray ComponentFolders::ManifestJson(const QString& id, const QString& version, const QString& members,
                                          const QString& language, const QString& type)
{
    // The closing brace waits until the optional members are in. Id "tool" and version "2.0" alone
    // end as {"id":"tool","version":"2.0","type":"component"}.
    QString text = QStringLiteral(R"({"id":"%1","version":"%2","type":"%3")").arg(id, version, type);
    if (!language.isEmpty()) {
        text += QStringLiteral(R"(,"language":"%1")").arg(language);
    }
    if (!members.isEmpty()) {
        text += QLatin1Char(',') + members;
    }
    return (text + QLatin1Char('}')).toUtf8();
}

QString ComponentFolders::Dependency(const QString& id, const QString& range, const QString& type,
                                     const QString& visible)
{
    QString text = QStringLiteral(R"({"id":"%1","version":"%2","type":"%3")").arg(id, range, type);
    if (!visible.isEmpty()) {
        // Inserted without quotes, so that true and false become JSON booleans and not strings.
        text += QStringLiteral(R"(,"visible":%1)").arg(visible);
    }
    return text + QLatin1Char('}');
}

QString ComponentFolders::Dependencies(const QStringList& entries)
{
    return QStringLiteral(R"("dependencies":[%1])").arg(entries.join(QLatin1Char(',')));
}

InstallClient::ManifestReference ComponentFolders::Write(const QString& folder, const QByteArray& json,
                                                         bool withChecksum) const
{
    InstallClient::ManifestReference reference;
    reference.path = QDir(directory).filePath(folder + QStringLiteral("/manifest.json"));
    WriteFile(reference.path, json);
    if (withChecksum) {
        // Hashes the bytes passed in, not the file read back, so the reference matches only while
        // WriteFile stores them unchanged.
        reference.checksums = {MakeCheckSum(Core::ChecksumAlgorithm::sha256, Sha256Hex(json))};
    }
    return reference;
}

std::unique_ptr<InstallClient::ComponentNode>
ComponentFolders::LoadNode(const QString& folder, const QByteArray& json,
                           std::shared_ptr<MetaVariables::MetaVariablesManager> environment) const
{
    auto node = std::make_unique<InstallClient::ComponentNode>(
        Write(folder, json),
        environment ? environment : std::make_shared<MetaVariables::MetaVariablesManager>(),
        InstallClient::FileSizes());
    // Loading at once ties a broken manifest to its folder in the failure text. ADD_FAILURE does
    // not stop the test, and the node is returned even then, so a caller cannot tell a failed load
    // by a null pointer.
    try {
        node->GetManifest();
    } catch (const Core::CoreException& failure) {
        ADD_FAILURE() << folder.toStdString() << ": " << failure.GetMessage().toStdString();
    }
    return node;
}

void ComponentFolders::Link(InstallClient::ComponentNode* parent, InstallClient::ComponentNode* child,
                            DataModel::DependencyType type, DataModel::Visibility visibility)
{
    // Both directions share one DependencyData, so a later change to the edge shows from the
    // parent and from the child.
    auto edge = std::make_shared<InstallClient::DependencyData>();
    edge->type = type;
    edge->visibility = visibility;
    parent->children.emplace_back(child, edge);
    child->parents.emplace_back(parent, edge);
}

} // namespace BramoInstaller::TestSupport
