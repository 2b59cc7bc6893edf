#pragma once

#include <QSortFilterProxyModel>

namespace BramoInstaller::InstallClient {
class ComponentUIModel;
} // namespace BramoInstaller::InstallClient

namespace BramoInstaller::InstallClient::UI {

/// The top-level rows of a ComponentsModel, in its order: the rows the component pages build their tree
/// from.
class ComponentsLevelFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ComponentsLevelFilterModel(QObject* parent = nullptr);

    /// Any role of the components model, for this model's row.
    Q_INVOKABLE QVariant GetData(int row, int role) const;
    /// Null, after a warning, when the row is out of range.
    ComponentUIModel* GetComponent(int row) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};

} // namespace BramoInstaller::InstallClient::UI
