/*
 * Shows a sliding window of the source's steps. UpdateWindow works out an inclusive range of
 * source rows in firstVisible and lastVisible, and filterAcceptsRow merely compares rows against
 * it. A changed current step, a source reset or a new maximum leads through updateFilter to a
 * fresh range. Navigation goes straight to the StepsModel that Steps() finds, and its
 * currentStepChanged signal then moves the window.
 */
#include "installer/models/StepsFilterModel.h"

#include "installer/models/StepsModel.h"

#include <algorithm>

namespace BramoInstaller::InstallClient::UI {

StepsFilterModel::StepsFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {}

StepsModel* StepsFilterModel::Steps() const
{
    return qobject_cast<StepsModel*>(sourceModel());
}

void StepsFilterModel::setSourceModel(QAbstractItemModel* source)
{
    // The old source has to be let go before the base call, because Steps() reads sourceModel()
    // and would answer the new model afterwards.
    if (StepsModel* old = Steps()) {
        disconnect(old, &StepsModel::currentStepChanged, this, &StepsFilterModel::updateFilter);
        disconnect(old, &StepsModel::currentStepChanged, this, &StepsFilterModel::currentStepChanged);
        disconnect(old, &QAbstractItemModel::modelReset, this, &StepsFilterModel::updateFilter);
    }
    QSortFilterProxyModel::setSourceModel(source);
    if (StepsModel* steps = Steps()) {
        // Starts with room for the whole list, so a limit set earlier through
        // SetMaximumVisibleSteps is overwritten here.
        maximumVisibleSteps = steps->rowCount();
        // The window moves first, so that receivers of currentStepChanged already see the new one.
        connect(steps, &StepsModel::currentStepChanged, this, &StepsFilterModel::updateFilter);
        connect(steps, &StepsModel::currentStepChanged, this, &StepsFilterModel::currentStepChanged);
        // StepsModel announces a new sequence by a reset alone, without currentStepChanged, so the
        // window needs this connection too.
        connect(steps, &QAbstractItemModel::modelReset, this, &StepsFilterModel::updateFilter);
    }
}

QHash<int, QByteArray> StepsFilterModel::roleNames() const
{
    return {{StepsModel::StepRole, QByteArrayLiteral("Step")},
            {StepsModel::StepIndexRole, QByteArrayLiteral("StepIndex")},
            {StepsModel::StepStateRole, QByteArrayLiteral("StepState")}};
}

InstallerPage StepsFilterModel::GoNext()
{
    StepsModel* steps = Steps();
    return steps ? steps->GoNext() : InstallerPage::Undefined;
}

InstallerPage StepsFilterModel::GoBack()
{
    StepsModel* steps = Steps();
    return steps ? steps->GoBack() : InstallerPage::Undefined;
}

InstallerPage StepsFilterModel::GoCurrent()
{
    StepsModel* steps = Steps();
    return steps ? steps->GoCurrent() : InstallerPage::Undefined;
}

PageState StepsFilterModel::GetPageState(int index)
{
    StepsModel* steps = Steps();
    return steps ? steps->GetPageState(index) : PageState::None;
}

int StepsFilterModel::CountAllSteps() const
{
    // Counts the source's rows; the proxy's own rowCount() would give just the rows inside the
    // window.
    return sourceModel() ? sourceModel()->rowCount() : rowCount();
}

int StepsFilterModel::GetCurrentStep() const
{
    StepsModel* steps = Steps();
    return steps ? steps->GetCurrentStep() : -1;
}

void StepsFilterModel::SetMaximumVisibleSteps(int maximum)
{
    if (maximum == maximumVisibleSteps) {
        return;
    }
    maximumVisibleSteps = maximum;
    updateFilter();
}

void StepsFilterModel::updateFilter()
{
    // The range must be ready before the filter is invalidated, since filterAcceptsRow reads it.
    UpdateWindow();
    invalidateFilter();
}

void StepsFilterModel::UpdateWindow()
{
    const int current = GetCurrentStep();
    firstVisible = lastVisible = -1;
    if (maximumVisibleSteps > 0) {
        firstVisible = lastVisible = current;
        // Grows the window by turns, right side first: current 2 with a maximum of 4 gives 2..3,
        // 1..3, then 1..4.
        for (int place = 1; place < maximumVisibleSteps; ++place) {
            if (place % 2 == 1) {
                ++lastVisible;
            } else {
                --firstVisible;
            }
        }
    }
    if (!sourceModel()) {
        return;
    }
    const int count = sourceModel()->rowCount();
    // A window that sticks out on the left slides right at full width: current 0 with a maximum of
    // 3 gives -1..1, which becomes 0..2, cut at the last row if the list is shorter.
    if (firstVisible < 0) {
        lastVisible = std::min(lastVisible - firstVisible, count - 1);
        firstVisible = 0;
    } else if (lastVisible > count - 1) {
        // The same on the right: 1..4 over 4 rows has a shift of 1 and becomes 0..3.
        const int shift = lastVisible - count + 1;
        lastVisible = count - 1;
        firstVisible = std::max(firstVisible - shift, 0);
    }
}

bool StepsFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& /*sourceParent*/) const
{
    return firstVisible <= sourceRow && sourceRow <= lastVisible;
}

} // namespace BramoInstaller::InstallClient::UI
