/*
 * Keeps a list of operation ids and a cursor into it, and derives from them the order of the
 * visible rows and the one row marked as being installed. LoadOperationsList resets the cursor,
 * OnOperationStarted moves it, and OnNothingRunning hides the mark without moving it. Both
 * notifications then tell the views to read the marks again, since the mark is computed on demand
 * in data() and not stored per row. While the cursor is negative, the mark is worked out from the
 * installed flags of the rows instead.
 */
#include "installer/models/ComponentsSelectionFilterModel.h"

#include "core/log/Log.h"
#include "installer/models/ComponentUIModel.h"
#include "installer/models/ComponentsModel.h"

namespace BramoInstaller::InstallClient::UI {

ComponentsSelectionFilterModel::ComponentsSelectionFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setSortRole(ComponentsModel::OperationPositionRole);
}

void ComponentsSelectionFilterModel::LoadOperationsList(const QStringList& operationsList)
{
    operations = operationsList;
    currentOperationIndex = -1;
    runningPosition = -1;
    runningPrepares = false;
    nothingRunning = false;
    invalidate();
}

// Searching from the current position tells repeated ids apart: with operations A, B, A, the
// starts of A, B and A move the cursor to 0, 1 and 2. An id that is not in the list leaves the
// cursor and its prepare flag as they were.
void ComponentsSelectionFilterModel::OnOperationStarted(const QString& objectId, bool installs)
{
    ++currentOperationIndex;
    nothingRunning = false;
    if (!objectId.isEmpty()) {
        // The same component may be operated on twice (removed, then installed): the next occurrence.
        int position = static_cast<int>(operations.indexOf(objectId, qMax(runningPosition, 0)));
        // Nothing at or after the cursor matches, so the whole list is searched before the id is
        // given up as unknown.
        if (position < 0) {
            position = static_cast<int>(operations.indexOf(objectId));
        }
        if (position >= 0) {
            runningPosition = position;
            runningPrepares = installs;
        }
    } else if (runningPosition < 0 && !operations.isEmpty()) {
        // The steps before the first component's prepare the whole run.
        runningPosition = 0;
        // Preparing from position 0 marks the earliest row in the run that has an operation and is
        // not yet installed.
        runningPrepares = true;
    }
    EmitRunningChanged();
}

void ComponentsSelectionFilterModel::OnNothingRunning()
{
    nothingRunning = true;
    EmitRunningChanged();
}

// A moving mark changes two rows, the one that loses it and the one that gains it, so the whole
// range is reported. With no rows there is no valid index to report.
void ComponentsSelectionFilterModel::EmitRunningChanged()
{
    if (rowCount() > 0) {
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0),
                           {ComponentsModel::IsBeingInstalledRole, ComponentsModel::IsInstalledRole});
    }
}

bool ComponentsSelectionFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!sourceModel()) {
        return false;
    }
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    return row.data(ComponentsModel::IsSelectedRole).toBool() &&
           row.data(ComponentsModel::IsTopLevelRole).toBool();
}

QVariant ComponentsSelectionFilterModel::data(const QModelIndex& index, int role) const
{
    if (role == ComponentsModel::OperationPositionRole) {
        return OperationPosition(index);
    }
    if (role == ComponentsModel::IsBeingInstalledRole) {
        return index.isValid() ? QVariant(IsBeingInstalled(index)) : QVariant();
    }
    return QSortFilterProxyModel::data(index, role);
}

QVariant ComponentsSelectionFilterModel::OperationPosition(const QModelIndex& index) const
{
    if (!index.isValid()) {
        return {};
    }
    // The base class is asked directly, so the value comes from the source model and does not pass
    // through the override of data().
    const auto* component =
        QSortFilterProxyModel::data(index, ComponentsModel::ComponentRole).value<ComponentUIModel*>();
    if (!component) {
        Core::LogWarning(QStringLiteral("Cannot access component '%1' data from selection model.")
                             .arg(QSortFilterProxyModel::data(index, ComponentsModel::NameRole).toString()));
        return {};
    }
    // The last occurrence: a component operated on twice is placed where its last operation runs.
    return static_cast<int>(operations.lastIndexOf(component->StringIndex()));
}

// Folds a missing component into -1, the value a component without an operation already has, so
// callers can compare plain numbers.
int ComponentsSelectionFilterModel::PositionOf(int row) const
{
    const QVariant position = OperationPosition(index(row, 0));
    return position.isValid() ? position.toInt() : -1;
}

// This and IsBeingInstalled call each other, but on opposite sides of the same test: this one
// calls it only while runningPosition is negative, and it calls back only when it is not. Changing
// one condition alone would make them recurse without end.
int ComponentsSelectionFilterModel::WorkedOnRow() const
{
    if (runningPosition < 0) {
        for (int row = 0; row < rowCount(); ++row) {
            if (IsBeingInstalled(index(row, 0))) {
                return row;
            }
        }
        return -1;
    }
    int found = -1;
    int foundPosition = -1;
    for (int row = 0; row < rowCount(); ++row) {
        const int position = PositionOf(row);
        // A preparing operation takes the lowest position at or after the cursor that is not
        // installed: with the cursor at 0, B installed at 1 and C waiting at 2, C is chosen.
        // Otherwise the position must match exactly, so removing A at 0 in A, B, A marks no row,
        // because A's row stands at 2.
        const bool candidate = runningPrepares
                                   ? position >= runningPosition &&
                                         !index(row, 0).data(ComponentsModel::IsInstalledRole).toBool()
                                   : position == runningPosition;
        if (candidate && (found < 0 || position < foundPosition)) {
            found = row;
            foundPosition = position;
        }
    }
    return found;
}

// Rows with equal positions are ranked by row number, so no two rows share a place. Positions 2,
// -1 and 1 in rows 0 to 2 give the places 3, 1 and 2.
int ComponentsSelectionFilterModel::PlaceInRun(int row) const
{
    const int position = PositionOf(row);
    int place = 1;
    for (int other = 0; other < rowCount(); ++other) {
        const int otherPosition = PositionOf(other);
        if (otherPosition < position || (otherPosition == position && other < row)) {
            ++place;
        }
    }
    return place;
}

bool ComponentsSelectionFilterModel::IsBeingInstalled(const QModelIndex& index) const
{
    if (nothingRunning) {
        return false;
    }
    if (runningPosition >= 0) {
        return index.row() == WorkedOnRow();
    }
    const auto installed = [this](int row) {
        return QSortFilterProxyModel::data(this->index(row, 0), ComponentsModel::IsInstalledRole).toBool();
    };
    // From here on the cursor is negative, and the row worked on is taken to be the first one not
    // installed. With the flags yes, yes, no, no, row 2 is marked and row 3 is not, because row 2
    // above it is still open. Row 0 has no row above it to go by, so it waits for an operation to
    // have started.
    if (installed(index.row())) {
        return false;
    }
    if (index.row() == 0) {
        return currentOperationIndex >= 0;
    }
    for (int row = index.row() - 1; row >= 0; --row) {
        if (!installed(row)) {
            return false;
        }
    }
    return true;
}

// Uses the same last-occurrence rule as OperationPosition; the two must stay in step, or the
// displayed order and PlaceInRun would disagree. Rows at -1 sort before all rows with an
// operation.
bool ComponentsSelectionFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Read from the source rows themselves: while the proxy sorts, its own mapping is being rebuilt.
    const auto position = [this](const QModelIndex& source) {
        const auto* component = source.data(ComponentsModel::ComponentRole).value<ComponentUIModel*>();
        return component ? static_cast<int>(operations.lastIndexOf(component->StringIndex())) : -1;
    };
    return position(left) < position(right);
}

QHash<int, QByteArray> ComponentsSelectionFilterModel::roleNames() const
{
    if (!sourceModel()) {
        return {};
    }
    QHash<int, QByteArray> names = sourceModel()->roleNames();
    names.insert(ComponentsModel::IsInstalledRole, QByteArrayLiteral("IsInstalled"));
    names.insert(ComponentsModel::IsBeingInstalledRole, QByteArrayLiteral("IsBeingInstalled"));
    return names;
}

} // namespace BramoInstaller::InstallClient::UI
