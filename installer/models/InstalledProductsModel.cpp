/*
 * Takes a snapshot of the installer's products and serves it by role, one row per entry. Reset
 * builds the rows and tokenises their links up front; SetUpdates then attaches update details to
 * rows that already exist, so it has to run after Reset. The rows own the products and tokens, and
 * data() hands out plain pointers to them that must not be kept across a Reset.
 */
#include "installer/models/InstalledProductsModel.h"

#include "installer/engine/IInstaller.h"
#include "installer/models/ComponentUIModel.h"
#include "installer/models/ProductUIModel.h"
#include "installer/models/TokenizeHtmlText.h"

#include <QMetaType>
#include <QUrl>

namespace BramoInstaller::InstallClient::UI {

namespace {

using UpdatesMap = QMap<Index, DataModel::Display>;

// The update check's result travels in queued signals.
const int updatesMapType = qRegisterMetaType<UpdatesMap>("QMap<Index,DataModel::Display>");

// Picks the first source that is filled in: a local file, then the embedded Base64 text, then the
// URL. The file path becomes a file URL, so the result can be used as an address like the others.
QString IconText(const DataModel::MediaResource& icon)
{
    if (!icon.GetFileName().isEmpty()) {
        return QUrl::fromLocalFile(icon.GetFileName()).toString();
    }
    return icon.GetBase64().isEmpty() ? icon.GetUrl() : icon.GetBase64();
}

} // namespace

InstalledProductsModel::InstalledProductsModel(QObject* parent) : QAbstractListModel(parent)
{
    Q_UNUSED(updatesMapType);
}

InstalledProductsModel::~InstalledProductsModel() = default;

// A null installer leaves the model empty.
void InstalledProductsModel::Reset(IInstaller* installer)
{
    beginResetModel();
    rows.clear();
    const QList<std::shared_ptr<ProductUIModel>> products =
        installer ? installer->GetInstalledProducts() : QList<std::shared_ptr<ProductUIModel>>();
    for (const auto& product : products) {
        // Null entries are dropped here because the other methods use a row's product without
        // checking it.
        if (!product) {
            continue;
        }
        Row row{product, {}};
        for (const QString& anchor : product->GetHtmlLinks()) {
            row.links.append(TokenizeHtmlText(anchor));
        }
        rows.append(row);
    }
    endResetModel();
}

void InstalledProductsModel::SetUpdates(const QMap<Index, DataModel::Display>& updates)
{
    for (int i = 0; i < rows.size(); ++i) {
        const ProductUIModel& installed = *rows.at(i).product;
        // Matched on the whole index, version included, so an update found for one installed
        // version is not attached to another version of the same product. A row without a match
        // keeps the update it already had.
        const auto found = updates.constFind(installed.GetIndex());
        if (found == updates.cend()) {
            continue;
        }
        const DataModel::MediaResource icon = found->GetIcon();
        const DataModel::LocalizedResource texts = found->GetCurrentLocalizedResource();
        // The new model describes the update but keeps the installed product's directory, against
        // which its local getting-started path is resolved. It carries an empty index, no
        // components and no variables manager.
        rows[i].product->SetUpdateInfo(std::make_shared<ProductUIModel>(
            Index(), texts.GetTitle(), texts.GetVersion(), IconText(icon), icon.GetScaleFactor(),
            texts.GetDescription(), installed.GetProductInstallDir(), texts.GetWhatsIncludedTitle(),
            texts.GetLinks(), QList<std::shared_ptr<ComponentUIModel>>(), nullptr));
        Q_EMIT dataChanged(index(i), index(i), {UpdateInfoRole});
    }
}

int InstalledProductsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

QVariant InstalledProductsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rows.size()) {
        return {};
    }
    const Row& row = rows.at(index.row());
    switch (role) {
    case ProductDataRole:
        return QVariant::fromValue(row.product.get());
    case ProductLinksRole: {
        QList<QObject*> tokens;
        for (const auto& token : row.links) {
            tokens.append(token.get());
        }
        return QVariant::fromValue(tokens);
    }
    case VersionsRole:
    // Both roles share one loop, so entry i of the texts always belongs to entry i of the values;
    // InstalledProductsFilterModel::SetVersion relies on that. With 1.0 and 2.0 of one product
    // installed, each of the two rows returns both, in row order.
    case VersionValuesRole: {
        QStringList texts;
        QList<Core::Version> versions;
        for (const Row& other : rows) {
            if (other.product->GetIndex().id == row.product->GetIndex().id) {
                texts << other.product->GetVersion();
                versions << other.product->GetIndex().version;
            }
        }
        return role == VersionsRole ? QVariant(texts) : QVariant::fromValue(versions);
    }
    case UpdateInfoRole:
        // Without an update this is a variant holding a null pointer, not an invalid variant.
        return QVariant::fromValue(row.product->GetUpdateInfo());
    default:
        return {};
    }
}

// VersionValuesRole is given no name, so QML cannot reach it by name; the filter model reads it by
// its number.
QHash<int, QByteArray> InstalledProductsModel::roleNames() const
{
    return {{ProductDataRole, QByteArrayLiteral("ProductData")},
            {ProductLinksRole, QByteArrayLiteral("ProductLinks")},
            {VersionsRole, QByteArrayLiteral("Versions")},
            {UpdateInfoRole, QByteArrayLiteral("UpdateInfo")}};
}

} // namespace BramoInstaller::InstallClient::UI
