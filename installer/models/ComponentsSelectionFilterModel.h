#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>

namespace BramoInstaller::InstallClient::UI {

/// The selected top-level rows of a ComponentsModel: the installation summary, and during an installation
/// the list the progress page marks the component being installed in.
class ComponentsSelectionFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ComponentsSelectionFilterModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int GetCurrentOperationIndex() const { return currentOperationIndex; }
    /// One more operation has started.
    void OnOperationStarted();

public Q_SLOTS:
    /// The object ids of the run's operations, in execution order.
    void LoadOperationsList(const QStringList& operationsList);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QVariant OperationPosition(const QModelIndex& index) const;
    bool IsBeingInstalled(const QModelIndex& index) const;

    QStringList operations;
    int currentOperationIndex = -1;
};

} // namespace BramoInstaller::InstallClient::UI
