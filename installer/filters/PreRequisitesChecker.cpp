/*
 * Runs the prerequisite checks at two points, after the components are selected and before the
 * installation, and reports each run in one PreRequisitesCheckFinished signal. The first run uses
 * only the filter over the component graph; the second starts with three directory checks and then
 * merges the filter's results over theirs. Filter and checks run under ContainExceptions with a
 * handler that logs the message, so that one failure neither stops the checks after it nor holds
 * back the signal.
 */
#include "installer/filters/PreRequisitesChecker.h"

#include "core/log/Log.h"
#include "core/prerequisites/PreRequisiteEmptyDirectory.h"
#include "core/prerequisites/PreRequisiteFreeDiskSpace.h"
#include "core/prerequisites/PreRequisitePermission.h"
#include "installer/filters/ContainExceptions.h"
#include "installer/filters/PreRequisitesFilter.h"

namespace BramoInstaller::InstallClient {

namespace {

using PreRequisiteManager::ExecutedPrerequisites;
using Sequence = DataModel::PreRequisiteSequence;

// The filter's results, also those it gathered before it failed.
ExecutedPrerequisites RunFilter(ComponentGraph* graph, MetaVariables::MetaVariablesManager* variables,
                                Core::InstallMode installMode, Sequence sequence,
                                const DataModel::PreRequisites& commonPreRequisites)
{
    // Declared outside the guarded call, so that its results can still be read when Execute has
    // thrown halfway.
    PreRequisitesFilter filter(graph, variables, installMode, static_cast<int>(sequence), commonPreRequisites,
                               nullptr);
    ContainExceptions(
        [&filter] { filter.Execute(); },
        [](const QString& message) {
            Core::LogError(QStringLiteral("Exception occured during execution of prerequisites filter: '%1'")
                               .arg(message));
        });
    return filter.GetResults();
}

// One directory check, inserted into the results unless it fails as a whole.
template <typename Check>
void RunDirectoryCheck(ExecutedPrerequisites& results, const QString& name, Check&& check)
{
    // The check finishes before insert is called, so one that throws leaves the results of the
    // earlier checks as they were.
    ContainExceptions([&] { results.insert(check()); },
                      [&name](const QString& message) {
                          Core::LogError(
                              QStringLiteral("Exception occured during execution of %1 prerequisite: '%2'")
                                  .arg(name, message));
                      });
}

} // namespace

PreRequisitesChecker::PreRequisitesChecker(QObject* parent) : QObject(parent) {}

void PreRequisitesChecker::PreRequisitesCheckAfterComponentSelection(
    MetaVariables::MetaVariablesManager* metaVariablesManager, ComponentGraph* componentGraph,
    Core::InstallMode installMode, DataModel::PreRequisites commonPreRequisites)
{
    Core::LogInfo(QStringLiteral("PreRequisitesCheckAfterComponentSelection"));
    if (metaVariablesManager != nullptr) {
        // Searched values follow the current selection.
        metaVariablesManager->ResetValues();
    }
    const ExecutedPrerequisites results = RunFilter(componentGraph, metaVariablesManager, installMode,
                                                    Sequence::AfterComponentSelection, commonPreRequisites);
    // Sent after a failed filter too, with whatever results there are, so a receiver is not left
    // waiting for the end of the check.
    Q_EMIT PreRequisitesCheckFinished(results, Sequence::AfterComponentSelection);
}

void PreRequisitesChecker::PreRequisitesCheckBeforeInstall(
    MetaVariables::MetaVariablesManager* metaVariablesManager, ComponentGraph* componentGraph,
    Core::InstallMode installMode, QHash<QString, int64_t> directorySizes,
    DataModel::PreRequisites commonPreRequisites, Core::Utils::LocationInstances* locationInstances)
{
    Core::LogInfo(QStringLiteral("PreRequisitesCheckBeforeInstall"));
    ExecutedPrerequisites results;
    // The directory checks take the variables by reference and are left out when there is no
    // manager; the filter below still runs and the signal is still sent.
    if (metaVariablesManager != nullptr) {
        MetaVariables::MetaVariablesManager& variables = *metaVariablesManager;
        const QMap<QString, DataModel::PreRequisiteMessage> noMessages;
        const Sequence sequence = Sequence::BeforeInstall;
        RunDirectoryCheck(results, QStringLiteral("free disk space"), [&] {
            // Done once for all three directory checks, the later two working with the values as
            // this one leaves them. It stands inside the guarded call, so an exception here costs
            // only the disk space result.
            variables.ResetValues();
            // Copied entry by entry because int64_t and qint64 can be different types of the same
            // width, long and long long, and a QHash of one does not convert to a QHash of the
            // other.
            QHash<QString, qint64> sizes;
            for (auto size = directorySizes.cbegin(); size != directorySizes.cend(); ++size) {
                sizes.insert(size.key(), size.value());
            }
            return PreRequisiteManager::PreRequisiteFreeDiskSpace(noMessages, sizes)
                .Execute(variables, installMode, sequence, {});
        });
        // Needs only the folders, which are the keys of directorySizes; the sizes play no part in
        // it.
        RunDirectoryCheck(results, QStringLiteral("permission"), [&] {
            return PreRequisiteManager::PreRequisitePermission(noMessages, directorySizes.keys())
                .Execute(variables, installMode, sequence, {});
        });
        RunDirectoryCheck(results, QStringLiteral("empty directory"), [&] {
            return PreRequisiteManager::PreRequisiteEmptyDirectory(noMessages, locationInstances)
                .Execute(variables, installMode, sequence, {});
        });
    }
    // A component's own prerequisite wins over a directory check of the same id.
    results.insert(RunFilter(componentGraph, metaVariablesManager, installMode, Sequence::BeforeInstall,
                             commonPreRequisites));
    Q_EMIT PreRequisitesCheckFinished(results, Sequence::BeforeInstall);
}

} // namespace BramoInstaller::InstallClient
