/*
 * Reduces a model with one row per installed version to one version per product id, and sorts what
 * remains. A version picked through SetVersion is remembered by product id and decides the filter;
 * without one, the highest installed version is kept. A reset of the source forgets these picks
 * and sorts again, while the product to be placed first stays set.
 */
#include "installer/models/InstalledProductsFilterModel.h"

#include "core/log/Log.h"
#include "installer/models/InstalledProductsModel.h"
#include "installer/models/ProductUIModel.h"

namespace BramoInstaller::InstallClient::UI {

namespace {

ProductUIModel* ProductOf(const QModelIndex& index)
{
    return index.data(InstalledProductsModel::ProductDataRole).value<ProductUIModel*>();
}

} // namespace

// The count is simply the proxy's row count, so every signal that can change it is passed on as
// the property's notification.
InstalledProductsFilterModel::InstalledProductsFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    connect(this, &QAbstractItemModel::rowsInserted, this,
            &InstalledProductsFilterModel::installedProductsCountChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this,
            &InstalledProductsFilterModel::installedProductsCountChanged);
    connect(this, &QAbstractItemModel::modelReset, this,
            &InstalledProductsFilterModel::installedProductsCountChanged);
}

void InstalledProductsFilterModel::setSourceModel(QAbstractItemModel* source)
{
    // The old source is disconnected first, or its later resets would still clear the choices made
    // for the new one.
    if (sourceModel()) {
        disconnect(sourceModel(), &QAbstractItemModel::modelReset, this,
                   &InstalledProductsFilterModel::onSourceModelReset);
    }
    QSortFilterProxyModel::setSourceModel(source);
    if (source) {
        // Connected after the base call, so that on a reset the proxy's own handler runs before
        // this slot, as Qt calls slots in the order of connection.
        connect(source, &QAbstractItemModel::modelReset, this,
                &InstalledProductsFilterModel::onSourceModelReset);
    }
}

void InstalledProductsFilterModel::onSourceModelReset()
{
    // A remembered version may no longer be installed after a reset. Keeping it would make the
    // filter reject each row of that product, and its card would vanish.
    chosenVersions.clear();
    invalidateFilter();
    sort(0, Qt::AscendingOrder);
}

void InstalledProductsFilterModel::SetMostRecentlyInstalled(const Index& product)
{
    mostRecentlyInstalled = product;
    // Sorting again after a new value: a plain sort(0) with an unchanged column would keep the old order.
    invalidate();
    sort(0, Qt::AscendingOrder);
}

bool InstalledProductsFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!sourceModel()) {
        return false;
    }
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    const ProductUIModel* product = ProductOf(row);
    if (!product) {
        return false;
    }
    const Index index = product->GetIndex();
    const auto chosen = chosenVersions.constFind(index.id);
    // A remembered choice replaces the comparison below: after choosing 1.0 where 1.0 and 2.0 are
    // installed, the 1.0 row passes and the 2.0 row is dropped.
    if (chosen != chosenVersions.cend()) {
        return *chosen == index.version;
    }
    // The list holds the versions of all source rows with this product id, this row's own
    // included. With 1.0 and 2.0 installed, the 1.0 row meets 2.0 and is rejected, while the 2.0
    // row finds nothing higher.
    const auto versions = row.data(InstalledProductsModel::VersionValuesRole).value<QList<Core::Version>>();
    for (const Core::Version& version : versions) {
        if (version > index.version) {
            return false;
        }
    }
    return true;
}

bool InstalledProductsFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const ProductUIModel* leftProduct = ProductOf(left);
    const ProductUIModel* rightProduct = ProductOf(right);
    if (!leftProduct || !rightProduct) {
        Core::LogWarningFormatted(QStringLiteral("Cannot get product data for index {}"),
                                  leftProduct ? right.row() : left.row());
        return true;
    }
    // The pinned product is tested on both sides before the names, so it comes first whichever
    // side it is compared on. The match is on the whole index, not on the id alone.
    if (leftProduct->GetIndex() == mostRecentlyInstalled) {
        return true;
    }
    if (rightProduct->GetIndex() == mostRecentlyInstalled) {
        return false;
    }
    // QString compares by character code, so upper-case names come before lower-case ones.
    return leftProduct->GetName() < rightProduct->GetName();
}

// A row number out of range gives an invalid index, which carries no product, so it ends in the
// same false as a row without one.
bool InstalledProductsFilterModel::SetVersion(int rowIndex, const QString& version)
{
    const QModelIndex proxyRow = index(rowIndex, 0);
    const ProductUIModel* product = ProductOf(proxyRow);
    if (!product) {
        return false;
    }
    const QModelIndex sourceRow = mapToSource(proxyRow);
    const auto versions =
        sourceRow.data(InstalledProductsModel::VersionValuesRole).value<QList<Core::Version>>();
    const QStringList texts = sourceRow.data(InstalledProductsModel::VersionsRole).toStringList();
    // The texts and the values are matched by position, so lists of different lengths cannot be
    // paired.
    if (versions.size() != texts.size()) {
        Core::LogWarning(QStringLiteral("Unable to set version %1 for product %2. Versions count mismatch.")
                             .arg(version, product->GetName()));
        return false;
    }
    Core::Version chosen;
    for (int i = 0; i < texts.size(); ++i) {
        if (texts.at(i) == version) {
            chosen = versions.at(i);
        }
    }
    // Stored under the id without the version, so one choice covers all rows of the product.
    // Filtering again then swaps the visible row for the chosen one.
    chosenVersions.insert(product->GetIndex().id, chosen);
    invalidateFilter();
    return true;
}

Qt::ItemFlags InstalledProductsFilterModel::flags(const QModelIndex& index) const
{
    // The root is no item: item views expect its flags without the item ones.
    const Qt::ItemFlags base = QSortFilterProxyModel::flags(index);
    return index.isValid() ? base | Qt::ItemIsEditable : base;
}

QHash<int, QByteArray> InstalledProductsFilterModel::roleNames() const
{
    return sourceModel() ? sourceModel()->roleNames() : QHash<int, QByteArray>();
}

} // namespace BramoInstaller::InstallClient::UI
