#pragma once

#include "core/installclient/Index.h"
#include "core/manifest/LinkResource.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
} // namespace BramoInstaller::MetaVariables

namespace BramoInstaller::InstallClient {

class ComponentUIModel;

/// What the wizard shows of one product: display-ready copies of its manifest texts, its icon source and
/// links, its visible components (the active product only) and the update found for it. The engine and the
/// installed-products model create these and hold them; QML only borrows them and never deletes one.
class ProductUIModel : public QObject
{
    Q_OBJECT

public:
    explicit ProductUIModel(QObject* parent = nullptr);
    /// metaVariables (not owned, may be null) resolves the local getting-started path and must outlive the
    /// model.
    ProductUIModel(const Index& index, const QString& name, const QString& displayVersion,
                   const QString& icon, int iconScaleFactor, const QString& description,
                   const QString& installDir, const QString& whatsIncludedTitle,
                   const QList<DataModel::LinkResource>& links,
                   const QList<std::shared_ptr<ComponentUIModel>>& components,
                   MetaVariables::MetaVariablesManager* metaVariables, QObject* parent = nullptr);
    ~ProductUIModel() override;

    Q_INVOKABLE QString GetName() const { return name; }
    /// The full version once several versions of the product are installed, else the display version.
    Q_INVOKABLE QString GetVersion() const;
    Q_INVOKABLE QString GetIcon() const { return icon; }
    Q_INVOKABLE int GetIconScaleFactor() const { return iconScaleFactor; }
    Q_INVOKABLE QString GetDescription() const { return description; }
    Q_INVOKABLE QString GetWhatsIncludedTitle() const { return whatsIncludedTitle; }
    /// "title: url", by ascending title.
    Q_INVOKABLE QStringList GetCliLinks() const;
    /// One anchor per link, by ascending title.
    Q_INVOKABLE QStringList GetHtmlLinks() const;
    /// "gettingstarted" names the remote getting-started link; any other text is looked up as a title.
    Q_INVOKABLE QUrl GetRemoteLinkById(const QString& linkId) const;
    Q_INVOKABLE QUrl GetLocalGetStartedLink() const;
    /// The remote getting-started link, else the local one.
    Q_INVOKABLE QUrl GetGetStartedLink() const;
    Q_INVOKABLE QString GetProductInstallDir() const { return installDir; }

    Index GetIndex() const { return index; }
    QList<std::shared_ptr<ComponentUIModel>> GetComponents() const { return components; }
    void SetMultipleVersionsInstalled(bool multiple) { multipleVersionsInstalled = multiple; }
    bool IsMultipleVersionsInstalled() const { return multipleVersionsInstalled; }
    void SetUpdateInfo(std::shared_ptr<ProductUIModel> update) { updateInfo = std::move(update); }
    /// Null when no update is known.
    ProductUIModel* GetUpdateInfo() const { return updateInfo.get(); }

private:
    Index index;
    QString name;
    QString whatsIncludedTitle;
    QString displayVersion;
    QString icon;
    int iconScaleFactor = 100;
    QString description;
    QString installDir;
    QMap<QString, QUrl> links;
    QUrl remoteGetStartedLink;
    QString localGetStartedPath;
    MetaVariables::MetaVariablesManager* metaVariables = nullptr;
    QList<std::shared_ptr<ComponentUIModel>> components;
    std::shared_ptr<ProductUIModel> updateInfo;
    bool multipleVersionsInstalled = false;
};

} // namespace BramoInstaller::InstallClient
