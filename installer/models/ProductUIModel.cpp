/*
 * Sorts a product's link resources at construction and answers later questions from the stored
 * copies. The getting-started link is kept apart from the titled links, with a remote address and
 * a local path, and the remote one is preferred. The local path is resolved again at each request,
 * with the install directory put in as a variable.
 */
#include "installer/models/ProductUIModel.h"

#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "installer/models/ComponentUIModel.h"

#include <QJSEngine>

namespace BramoInstaller::InstallClient {

namespace {

const QString gettingStartedId = QStringLiteral("gettingstarted");
const QString installDirVariable = QStringLiteral("InstallDir");

} // namespace

ProductUIModel::ProductUIModel(QObject* parent) : QObject(parent)
{
    // The owners hold the model through shared pointers; a QML view going away must not delete it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

ProductUIModel::ProductUIModel(const Index& index, const QString& name, const QString& displayVersion,
                               const QString& icon, int iconScaleFactor, const QString& description,
                               const QString& installDir, const QString& whatsIncludedTitle,
                               const QList<DataModel::LinkResource>& linkResources,
                               const QList<std::shared_ptr<ComponentUIModel>>& components,
                               MetaVariables::MetaVariablesManager* metaVariables, QObject* parent)
    : QObject(parent), index(index), name(name), whatsIncludedTitle(whatsIncludedTitle),
      displayVersion(displayVersion), icon(icon), iconScaleFactor(iconScaleFactor), description(description),
      installDir(installDir), metaVariables(metaVariables), components(components)
{
    // This constructor does not delegate to the one above, so it has to claim C++ ownership
    // itself.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    for (const DataModel::LinkResource& link : linkResources) {
        const QUrl url(link.GetUrl());
        // The getting-started entry never enters the map, so it is absent from GetCliLinks and
        // GetHtmlLinks.
        if (link.GetId() == gettingStartedId) {
            remoteGetStartedLink = url;
            localGetStartedPath = link.GetFileName();
        } else {
            // The title is the key, so of two links with the same title only the later one is
            // kept.
            links.insert(link.GetTitle(), url);
        }
    }
}

ProductUIModel::~ProductUIModel() = default;

// Display versions of two installs may read the same, so the version from the index is shown once
// there are several.
QString ProductUIModel::GetVersion() const
{
    return multipleVersionsInstalled ? index.version.ToString() : displayVersion;
}

QStringList ProductUIModel::GetCliLinks() const
{
    QStringList result;
    for (auto it = links.cbegin(); it != links.cend(); ++it) {
        result << QStringLiteral("%1: %2").arg(it.key(), it.value().toString());
    }
    return result;
}

QStringList ProductUIModel::GetHtmlLinks() const
{
    QStringList result;
    for (auto it = links.cbegin(); it != links.cend(); ++it) {
        // Both values go into a single arg call, which fills the placeholders in one pass; with
        // chained calls, a percent sequence inside the URL could be taken for a placeholder.
        result << QStringLiteral("<a href=\"%1\">%2</a>").arg(it.value().toString(), it.key());
    }
    return result;
}

QUrl ProductUIModel::GetRemoteLinkById(const QString& linkId) const
{
    if (linkId == gettingStartedId) {
        return remoteGetStartedLink;
    }
    // An unknown title gives an empty URL.
    return links.value(linkId);
}

QUrl ProductUIModel::GetLocalGetStartedLink() const
{
    // A private copy, so that resolving never changes the engine's own environment.
    MetaVariables::MetaVariablesManager environment =
        metaVariables ? *metaVariables : MetaVariables::MetaVariablesManager();
    // With no install directory the path is still resolved, using whatever value the copied
    // environment already holds for the variable.
    if (!installDir.isEmpty()) {
        environment.SetValue(installDirVariable, installDir);
    } else {
        Core::LogWarning(QStringLiteral("<GetLocalGetStartedLink> can't set '%1' due to empty variable")
                             .arg(installDirVariable));
    }
    const QString resolved = environment.ResolveAllNamesUnchecked(localGetStartedPath);
    Core::LogDebug(QStringLiteral("Resolving local getting started link '%1' result '%2'")
                       .arg(localGetStartedPath, resolved));
    return QUrl::fromLocalFile(resolved);
}

// A getting-started resource with a file name but an empty URL leaves the remote link empty, so
// the local path is resolved and returned. When a remote link exists, no resolving takes place.
QUrl ProductUIModel::GetGetStartedLink() const
{
    return remoteGetStartedLink.isEmpty() ? GetLocalGetStartedLink() : remoteGetStartedLink;
}

} // namespace BramoInstaller::InstallClient
