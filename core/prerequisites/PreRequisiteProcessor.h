#pragma once

#include "core/manifest/InstallationCondition.h"
#include "core/manifest/ManifestEnums.h"
#include "core/manifest/Payload.h"
#include "core/manifest/PreRequisites.h"
#include "core/prerequisites/PreRequisiteResult.h"
#include "core/types/CoreEnums.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
} // namespace BramoInstaller::MetaVariables

namespace BramoInstaller::PreRequisiteManager {

/// Runs the prerequisite checks of a manifest, or of a component's installation condition, for one install
/// mode and sequence in a fixed order, and merges their results by id. Results of earlier calls in the same
/// pass are reused instead of running a check again. A check's CoreException is logged and skips that
/// check; other exceptions pass to the caller.
class PreRequisiteProcessor
{
public:
    PreRequisiteProcessor() = delete;

    static QHash<QString, PreRequisiteResult>
    ExecutePreRequisites(const DataModel::PreRequisites& preRequisites,
                         const QList<DataModel::Payload>& payloads,
                         MetaVariables::MetaVariablesManager& manager, const Core::InstallMode& mode,
                         const DataModel::PreRequisiteSequence& sequence,
                         const QHash<QString, PreRequisiteResult>& earlierResults);

    /// Empty in remove and download mode. An expression that holds adds a null result under a fresh braced
    /// UUID; one that does not hold, or cannot be evaluated, adds a critical result there.
    static QHash<QString, PreRequisiteResult>
    ExecutePreRequisites(const DataModel::InstallationCondition& condition,
                         MetaVariables::MetaVariablesManager& manager, const Core::InstallMode& mode,
                         const QHash<QString, PreRequisiteResult>& earlierResults);

private:
    template <typename T>
    static QHash<QString, PreRequisiteResult>
    RunPreRequisite(T check, MetaVariables::MetaVariablesManager& manager, const Core::InstallMode& mode,
                    const DataModel::PreRequisiteSequence& sequence,
                    const QHash<QString, PreRequisiteResult>& earlierResults);
};

} // namespace BramoInstaller::PreRequisiteManager
