// The prerequisite checks of the three sequences and their results as the front end reads them. A check
// that the worker runs holds the busy flag until its answer; one that fails before it gets there gives
// the flag back at once.

#include "installer/engine/Installer.h"

#include "core/log/Log.h"
#include "installer/engine/BusyClaim.h"
#include "installer/filters/PreRequisitesFilter.h"
#include "installer/filters/SizeFilter.h"
#include "installer/packages/Product.h"

#include <algorithm>

namespace BramoInstaller::InstallClient {

namespace {

using PreRequisiteManager::PreRequisiteResult;
using GraphLock = std::lock_guard<std::recursive_mutex>;

// Two results are the same check when id and type agree; their component nodes are not compared.
// The same id as a Warning and as a WarningRetry counts as two results.
bool SameIdAndType(const PreRequisiteResult& left, const PreRequisiteResult& right)
{
    return left.GetId() == right.GetId() && left.GetType() == right.GetType();
}

// The first result with a given id and type wins, and later ones are dropped. The order in which
// callers append therefore decides which one is kept.
void AppendOnce(QList<PreRequisiteResult>& list, const PreRequisiteResult& result)
{
    const bool present = std::any_of(list.cbegin(), list.cend(), [&result](const PreRequisiteResult& kept) {
        return SameIdAndType(kept, result);
    });
    if (!present) {
        list.append(result);
    }
}

// A result without nodes names no product, and null entries in the node list are skipped.
bool NamesProduct(const PreRequisiteResult& result, const Index& product)
{
    const QList<ComponentNode*> nodes = result.GetComponentNodes();
    return std::any_of(nodes.cbegin(), nodes.cend(), [&product](ComponentNode* node) {
        return node != nullptr && node->GetIndex() == product;
    });
}

// Reads the selection state of graph nodes, so it is called with the graph lock held.
bool NamesSelectedComponent(const PreRequisiteResult& result)
{
    const QList<ComponentNode*> nodes = result.GetComponentNodes();
    return std::any_of(nodes.cbegin(), nodes.cend(), [](ComponentNode* node) {
        return node != nullptr && node->selectionState == ComponentNode::Selected;
    });
}

} // namespace

void Installer::CheckPrerequisites(DataModel::PreRequisiteSequence sequence)
{
    switch (sequence) {
    case DataModel::PreRequisiteSequence::AfterLoading:
        // No check is started for this sequence: the signal goes out at once and the stored result
        // lists stay as they are.
        NotifyPrerequisitesChecked();
        return;
    case DataModel::PreRequisiteSequence::AfterComponentSelection:
        CheckPrerequisitesAfterComponentSelection();
        return;
    case DataModel::PreRequisiteSequence::BeforeInstall:
        CheckPrerequisitesBeforeInstall();
        return;
    default:
        // An unknown sequence is only logged. PrerequisitesChecked is not emitted for it, so a
        // caller must not wait for that signal.
        Core::LogError(QStringLiteral("Checking prerequisites for sequence %1 is not implemented")
                           .arg(static_cast<int>(sequence)));
    }
}

void Installer::NotifyPrerequisitesChecked()
{
    Q_EMIT PrerequisitesChecked(DataModel::PreRequisiteSequence::AfterLoading);
}

void Installer::CheckPrerequisitesAfterComponentSelection()
{
    BusyClaim claim(busy);
    // When another operation holds the flag, the request is dropped, not queued, and no signal
    // follows.
    if (!claim.Claimed()) {
        Core::LogWarning(QStringLiteral("Skip CheckPrerequisitesAfterComponentSelection"));
        return;
    }
    ComponentGraph* graph = RequireActiveGraph();
    const DataModel::PreRequisites common =
        installerManifest ? installerManifest->GetPreRequisites() : DataModel::PreRequisites();
    // From here the flag outlives this function and is cleared by ProcessPreRequisitesResults.
    // RequireActiveGraph is called earlier, while the claim still owns the flag, so that an
    // exception there gives it back.
    claim.HandOver();
    Q_EMIT PreRequisitesCheckAfterComponentSelection(metaVariables.get(), graph, mode, common);
}

void Installer::CheckPrerequisitesBeforeInstall()
{
    BusyClaim claim(busy);
    if (!claim.Claimed()) {
        Core::LogWarning(QStringLiteral("Skip CheckPrerequisitesBeforeInstall"));
        return;
    }
    QHash<QString, int64_t> directorySizes;
    ComponentGraph* graph = nullptr;
    {
        // The lock covers the graph work and ends with this block, so the signal below is emitted
        // without it and its receivers do not run inside the lock.
        const GraphLock lock(graphMutex);
        graph = RequireActiveGraph();
        PrepareSizeFilter();
        if (mode == Core::InstallMode::Install || mode == Core::InstallMode::Modify ||
            mode == Core::InstallMode::Repair) {
            // The installation conditions are run here directly, before the other checks are
            // requested by signal. They get an empty set of common prerequisites, and in other
            // modes this step is skipped.
            PreRequisitesFilter conditions(
                graph, metaVariables.get(), mode,
                static_cast<int>(DataModel::PreRequisiteSequence::InstallationConditions),
                DataModel::PreRequisites(), nullptr);
            conditions.Execute();
        }
        const QHash<QString, qint64> sizes = sizeFilter->CalculateDirectorySizes();
        // The entries are copied one by one because qint64 and int64_t can be different types of
        // the same width, as on 64-bit Linux, and then one QHash does not convert to the other.
        for (auto size = sizes.cbegin(); size != sizes.cend(); ++size) {
            directorySizes.insert(size.key(), size.value());
        }
    }
    const DataModel::PreRequisites common =
        installerManifest ? installerManifest->GetPreRequisites() : DataModel::PreRequisites();
    claim.HandOver();
    Q_EMIT PreRequisitesCheckBeforeInstall(metaVariables.get(), graph, mode, directorySizes, common,
                                           locationInstances.get());
}

void Installer::ProcessPreRequisitesResults(PreRequisiteManager::ExecutedPrerequisites prerequisitesResults,
                                            DataModel::PreRequisiteSequence preRequisiteSequence)
{
    // The flag is released before the results are taken, since taking them ends with
    // PrerequisitesChecked. A receiver that starts the next check from that signal finds the flag
    // free.
    busy.exchange(false);
    TakePrerequisiteResults(prerequisitesResults, preRequisiteSequence);
}

void Installer::TakePrerequisiteResults(const PreRequisiteManager::ExecutedPrerequisites& results,
                                        DataModel::PreRequisiteSequence sequence)
{
    Core::LogInfo(QStringLiteral("ProcessPreRequisitesResults"));
    // The three lists describe the latest answer alone. What has to survive into a later sequence
    // is kept apart, in afterLoadingResults.
    criticalResults.clear();
    warningResults.clear();
    warningRetryResults.clear();

    // By id, so that the lists do not change order from run to run as a hash would.
    QStringList keys = results.keys();
    keys.sort();
    QList<PreRequisiteResult> list;
    for (const QString& key : keys) {
        list.append(results.value(key));
    }
    {
        const GraphLock lock(graphMutex);
        if (sequence == DataModel::PreRequisiteSequence::AfterLoading) {
            afterLoadingResults.clear();
            const Index product = activeProduct != nullptr ? activeProduct->GetIndex() : Index();
            for (const PreRequisiteResult& result : list) {
                // Results that name the active product are not kept for the later sequence, but
                // they remain in the local list and are still sorted into the three lists below.
                // Without an active product, all non-null results are kept, once per id and type.
                if (result.IsNull() || (activeProduct != nullptr && NamesProduct(result, product))) {
                    continue;
                }
                AppendOnce(afterLoadingResults, result);
            }
        } else if (sequence == DataModel::PreRequisiteSequence::AfterComponentSelection) {
            // Brings back results from after loading whose components are now selected. They are
            // appended behind the fresh ones, so if both hold id X as a Warning, the fresh one
            // stays. A kept result whose nodes are all unselected is left out of this answer.
            for (const PreRequisiteResult& result : afterLoadingResults) {
                if (NamesSelectedComponent(result)) {
                    AppendOnce(list, result);
                }
            }
        }
    }
    for (const PreRequisiteResult& result : list) {
        if (result.IsNull()) {
            continue;
        }
        switch (result.GetType()) {
        case DataModel::PreRequisiteType::Warning:
            AppendOnce(warningResults, result);
            break;
        case DataModel::PreRequisiteType::WarningRetry:
            AppendOnce(warningRetryResults, result);
            break;
        // Types other than the two warnings count as critical, so a type added later would land
        // here unless it gets its own case.
        default:
            AppendOnce(criticalResults, result);
        }
    }
    // Emitted last and outside the graph lock, when the three lists are complete, so that
    // receivers can read them through the getters below.
    Q_EMIT PrerequisitesChecked(sequence);
}

// This getter and the two after it return references to the engine's own lists. The next answer
// clears and refills these, so a caller that needs the results longer has to copy them.
const QList<PreRequisiteManager::PreRequisiteResult>& Installer::GetCriticalPrerequisiteResults()
{
    return criticalResults;
}

const QList<PreRequisiteManager::PreRequisiteResult>& Installer::GetWarningPrerequisiteResults()
{
    return warningResults;
}

const QList<PreRequisiteManager::PreRequisiteResult>& Installer::GetWarningRetryPrerequisiteResults()
{
    return warningRetryResults;
}

QList<PreRequisiteManager::PreRequisiteResult>
Installer::GetActiveProductPrerequisiteResults(DataModel::PreRequisiteType type)
{
    QList<PreRequisiteResult> answer;
    if (activeProduct == nullptr) {
        return answer;
    }
    // The choice matches the sorting in TakePrerequisiteResults: whatever is not one of the two
    // warning types is looked up among the critical results.
    const QList<PreRequisiteResult>& list = type == DataModel::PreRequisiteType::Warning ? warningResults
                                            : type == DataModel::PreRequisiteType::WarningRetry
                                                ? warningRetryResults
                                                : criticalResults;
    const Index product = activeProduct->GetIndex();
    for (const PreRequisiteResult& result : list) {
        if (NamesProduct(result, product)) {
            answer.append(result);
        }
    }
    return answer;
}

// With all set, the answer is a copy of the whole list for the type; otherwise it holds the
// results that name the active product, which is an empty list when no product is active.
QList<PreRequisiteManager::PreRequisiteResult>
Installer::GetPrerequisiteResults(bool all, DataModel::PreRequisiteType type)
{
    if (!all) {
        return GetActiveProductPrerequisiteResults(type);
    }
    switch (type) {
    case DataModel::PreRequisiteType::Warning:
        return warningResults;
    case DataModel::PreRequisiteType::WarningRetry:
        return warningRetryResults;
    default:
        return criticalResults;
    }
}

} // namespace BramoInstaller::InstallClient
