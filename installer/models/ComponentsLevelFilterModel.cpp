/*
 * Narrows a ComponentsModel to the rows whose cached IsTopLevelRole is true and translates this
 * model's row numbers to the source's. If source rows 0 and 2 are top-level and row 1 is not, row
 * 1 here is source row 2.
 */
#include "installer/models/ComponentsLevelFilterModel.h"

#include "core/log/Log.h"
#include "installer/models/ComponentUIModel.h"
#include "installer/models/ComponentsModel.h"

namespace BramoInstaller::InstallClient::UI {

ComponentsLevelFilterModel::ComponentsLevelFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {}

bool ComponentsLevelFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!sourceModel()) {
        return false;
    }
    return sourceModel()->index(sourceRow, 0, sourceParent).data(ComponentsModel::IsTopLevelRole).toBool();
}

QVariant ComponentsLevelFilterModel::GetData(int row, int role) const
{
    return data(index(row, 0), role);
}

ComponentUIModel* ComponentsLevelFilterModel::GetComponent(int row) const
{
    // QSortFilterProxyModel gives an invalid index for a row outside the filtered range, so with
    // two accepted rows, row 2 ends in the warning even if the source has more.
    const QModelIndex proxyIndex = index(row, 0);
    if (!proxyIndex.isValid()) {
        Core::LogWarningFormatted(
            QStringLiteral("Access to ComponentsLevelFilterModel by index {} is out of bounds"), row);
        return nullptr;
    }
    return mapToSource(proxyIndex).data(ComponentsModel::ComponentRole).value<ComponentUIModel*>();
}

} // namespace BramoInstaller::InstallClient::UI
