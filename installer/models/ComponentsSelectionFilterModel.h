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
    /// One more operation has started, on the component of that object id (none for a step of the run as a
    /// whole); installs tells whether it lays the component down. An install of a component the list does
    /// not show prepares the next row still to come, which is then the one worked on.
    void OnOperationStarted(const QString& objectId = QString(), bool installs = false);
    /// No operation runs while the next one waits for its package, nor once the run is over: no row is
    /// worked on until the next operation starts.
    void OnNothingRunning();
    /// The row the running operation works on, -1 when it works on none of them.
    int WorkedOnRow() const;
    /// Where the row stands among the rows in the run's order, from 1: the rows without an operation of
    /// their own first, then in the order of their operations.
    int PlaceInRun(int row) const;

public Q_SLOTS:
    /// The object ids of the run's operations, in execution order.
    void LoadOperationsList(const QStringList& operationsList);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QVariant OperationPosition(const QModelIndex& index) const;
    bool IsBeingInstalled(const QModelIndex& index) const;
    void EmitRunningChanged();

    int PositionOf(int row) const;

    QStringList operations;
    int currentOperationIndex = -1;
    // Where the running operation stands in the operations list, -1 while no operation named there has
    // started; whether it prepares the rows after it.
    int runningPosition = -1;
    bool runningPrepares = false;
    bool nothingRunning = false;
};

} // namespace BramoInstaller::InstallClient::UI
