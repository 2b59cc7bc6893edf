/*
 * Keeps the wizard's pages as a flat list with an index for the current one. A
 * ConfigurePageSequence method builds a complete local sequence for one starting point and hands
 * it to SetSteps, which swaps it in and returns to index 0. GoNext and GoBack then walk that list
 * through Move, which passes over steps that are not reachable and emits currentStepChanged on
 * success. Requests that cannot be met end in Fail, which answers a page as well, so the caller
 * receives something to load in either case.
 */
#include "installer/models/StepsModel.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"

namespace BramoInstaller::InstallClient::UI {

namespace {

using Step = StepsModel::Step;
using Core::InstallMode;

// Decides where Move may stop. A step that fails this test still has its row and its index in the
// list.
bool Reachable(PageState state)
{
    return state != PageState::None && state != PageState::Invisible;
}

void AppendIf(QList<Step>& steps, InstallerPage page, PageState state)
{
    // Drops a page only for None. An Invisible page is appended, so it takes up an index although
    // Move passes over it.
    if (state != PageState::None) {
        steps.append({page, state});
    }
}

Step Normal(InstallerPage page)
{
    return {page, PageState::Normal};
}

[[noreturn]] void Refuse(const QString& message)
{
    // Callers refuse before they reach SetSteps, so the exception leaves the previous sequence and
    // current step in place.
    Core::LogError(message);
    throw Core::CoreException(message);
}

// The pages after the first one that the dashboard and the start-up share; false for other modes.
bool AppendActionSteps(QList<Step>& sequence, InstallMode mode, PageState ideState)
{
    switch (mode) {
    case InstallMode::Modify:
        sequence << Normal(InstallerPage::Components);
        // With an ideState of None, Modify from the dashboard becomes Dashboard, Components,
        // Modify; with Normal, IdeIntegration stands between the last two.
        AppendIf(sequence, InstallerPage::IdeIntegration, ideState);
        sequence << Normal(InstallerPage::Modify);
        return true;
    case InstallMode::Repair:
        sequence << Normal(InstallerPage::Repair);
        return true;
    case InstallMode::Remove:
        sequence << Normal(InstallerPage::Remove);
        return true;
    case InstallMode::Download:
        sequence << Normal(InstallerPage::ComponentsForDownloadOnly) << Normal(InstallerPage::Download);
        return true;
    default:
        // Nothing has been appended at this point. The callers then return without SetSteps, so
        // the model keeps its old sequence and no reset is signalled.
        return false;
    }
}

} // namespace

StepsModel::StepsModel(QObject* parent) : QAbstractListModel(parent) {}

void StepsModel::ConfigurePageSequenceFromDashboard(InstallMode mode, PageState ideState)
{
    if (mode == InstallMode::Install) {
        Refuse(QStringLiteral("Install mode page sequence called from dashboard!"));
    }
    QList<Step> sequence{Normal(InstallerPage::Dashboard)};
    // Update is handled here because AppendActionSteps does not know it; from the start-up that
    // mode changes nothing.
    if (mode == InstallMode::Update) {
        sequence << Normal(InstallerPage::ProductUpdate);
    } else if (!AppendActionSteps(sequence, mode, ideState)) {
        return;
    }
    SetSteps(sequence);
}

void StepsModel::ConfigurePageSequenceFromStartup(InstallMode mode, PageState ideState)
{
    QList<Step> sequence{Normal(InstallerPage::PrerequisitesAfterLoading)};
    // Install replaces the prerequisites page rather than following it. GoBack from the welcome
    // page at index 1 finds only the placeholder, which is not reachable, and so ends in Fail.
    if (mode == InstallMode::Install) {
        // The placeholder makes the wizard's first GoNext land on the welcome page.
        sequence = {{InstallerPage::Undefined, PageState::None}, Normal(InstallerPage::Welcome)};
    } else if (!AppendActionSteps(sequence, mode, ideState)) {
        return;
    }
    SetSteps(sequence);
}

void StepsModel::ConfigurePageSequenceFromWelcome(InstallMode mode, bool isCustomInstall, PageState ideState,
                                                  PageState consentState)
{
    QList<Step> sequence{Normal(InstallerPage::Welcome)};
    if (mode == InstallMode::Install) {
        if (isCustomInstall) {
            sequence << Normal(InstallerPage::Components);
        }
        // A custom install with both states Normal gives Welcome, Components, IdeIntegration,
        // BramoUlvenor, Install; without custom install and with both states None, only Welcome
        // and Install remain.
        AppendIf(sequence, InstallerPage::IdeIntegration, ideState);
        AppendIf(sequence, InstallerPage::BramoUlvenor, consentState);
        sequence << Normal(InstallerPage::Install);
    } else if (mode == InstallMode::Download) {
        sequence << Normal(InstallerPage::ComponentsForDownloadOnly) << Normal(InstallerPage::Download);
    } else {
        Refuse(
            QStringLiteral("Mode %1 page sequence called from welcome dialog!").arg(static_cast<int>(mode)));
    }
    SetSteps(sequence);
}

void StepsModel::SetSteps(const QList<Step>& newSteps)
{
    // Steps and index change together inside the reset, so a receiver of modelReset sees a
    // matching pair. currentStepChanged is not emitted here.
    beginResetModel();
    steps = newSteps;
    currentStep = 0;
    endResetModel();
}

InstallerPage StepsModel::GoNext()
{
    return Move(+1, "forward");
}

InstallerPage StepsModel::GoBack()
{
    return Move(-1, "back");
}

InstallerPage StepsModel::Move(int direction, const char* what)
{
    int index = currentStep + direction;
    // With Normal, Invisible, Normal and current 0, going forward skips 1 and stops at 2.
    for (; index >= 0 && index < steps.size(); index += direction) {
        if (Reachable(steps.at(index).state)) {
            // The index is stored before the signal, because receivers such as the filter model
            // read it back at once.
            currentStep = index;
            Q_EMIT currentStepChanged();
            return steps.at(index).page;
        }
    }
    // Reached when the walk has left the list, so the logged index is -1 or the list's size;
    // currentStep has not moved.
    return Fail(QStringLiteral("go %1 to").arg(QLatin1String(what)), index);
}

InstallerPage StepsModel::GoCurrent()
{
    // Reachability is not tested, so on the start-up placeholder this answers Undefined. Before
    // the first sequence is set, the index is -1 and the call fails.
    if (currentStep >= 0 && currentStep < steps.size()) {
        return steps.at(currentStep).page;
    }
    return Fail(QStringLiteral("go to"), currentStep);
}

InstallerPage StepsModel::Fail(const QString& what, int index)
{
    // The user gets a general message, while the direction and the index go to the log only.
    Core::Log::LogUserInterfaceError(QStringLiteral("Internal error: Cannot load an installer dialog."));
    Core::LogError(QStringLiteral("<GUI> Cannot %1 the installation dialog %2.").arg(what).arg(index));
    return InstallerPage::InstallationFail;
}

InstallerPage StepsModel::GetPage(int index) const
{
    // An index outside the list is an ordinary question here and gets a neutral answer, with no
    // error logged.
    return index >= 0 && index < steps.size() ? steps.at(index).page : InstallerPage::Undefined;
}

PageState StepsModel::GetPageState(int index) const
{
    return index >= 0 && index < steps.size() ? steps.at(index).state : PageState::None;
}

bool StepsModel::operator==(const StepsModel& other) const
{
    return steps == other.steps && currentStep == other.currentStep;
}

int StepsModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is itself a list item, and items of a flat list have no children.
    return parent.isValid() ? 0 : static_cast<int>(steps.size());
}

QVariant StepsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= steps.size()) {
        return {};
    }
    const Step& step = steps.at(index.row());
    switch (role) {
    case StepRole:
        return static_cast<int>(step.page);
    case StepIndexRole:
        return index.row();
    case StepStateRole:
        return static_cast<int>(step.state);
    default:
        return {};
    }
}

} // namespace BramoInstaller::InstallClient::UI
