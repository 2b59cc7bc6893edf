#pragma once

#include "core/installclient/Index.h"
#include "core/manifest/Display.h"
#include "installer/models/TextToken.h"

#include <QAbstractListModel>
#include <QList>
#include <QMap>

#include <memory>

namespace BramoInstaller::InstallClient {
class IInstaller;
class ProductUIModel;
} // namespace BramoInstaller::InstallClient

namespace BramoInstaller::InstallClient::UI {

/// One row per installed product version, as the engine lists them, with the tokens of the product's
/// links for the dashboard's cards.
class InstalledProductsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles
    {
        ProductDataRole = Qt::UserRole + 101,
        ProductLinksRole = Qt::UserRole + 102,
        VersionsRole = Qt::UserRole + 103,
        VersionValuesRole = Qt::UserRole + 105,
        UpdateInfoRole = Qt::UserRole + 106,
    };

    explicit InstalledProductsModel(QObject* parent = nullptr);
    ~InstalledProductsModel() override;

    /// Rebuilds every row from the engine's installed products.
    void Reset(IInstaller* installer);
    /// Attaches a new update model to each row whose product index is a key.
    void SetUpdates(const QMap<Index, DataModel::Display>& updates);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Row
    {
        std::shared_ptr<ProductUIModel> product;
        QList<std::shared_ptr<TextToken>> links;
    };

    QList<Row> rows;
};

} // namespace BramoInstaller::InstallClient::UI
