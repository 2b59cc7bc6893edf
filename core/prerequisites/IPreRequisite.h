#pragma once

#include "core/manifest/ManifestEnums.h"
#include "core/manifest/PreRequisiteMessage.h"
#include "core/prerequisites/PreRequisiteResult.h"
#include "core/types/CoreEnums.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
} // namespace BramoInstaller::MetaVariables

namespace BramoInstaller::PreRequisiteManager {

/// Base of every prerequisite check. A check runs only for its install modes and sequences; for each id it
/// checks it stores one result: a null result when the prerequisite is met, otherwise the id with the
/// check's severity and the title and description to show, already resolved. An id listed in skipIds is
/// neither checked nor answered. An unmet prerequisite is a result, never an exception.
class IPreRequisite
{
public:
    /// Defaults that each check overwrites: modes install, modify, repair, remove; sequence
    /// after-component-selection; severity warning.
    explicit IPreRequisite(const QMap<QString, DataModel::PreRequisiteMessage>& messages);
    IPreRequisite(const IPreRequisite& other);
    IPreRequisite& operator=(const IPreRequisite& other);
    virtual ~IPreRequisite();

    /// The ids this check produces for the mode and sequence; empty when it would not run.
    virtual QSet<QString> GetPreRequisiteIds(const Core::InstallMode& mode,
                                             const DataModel::PreRequisiteSequence& sequence) const = 0;
    virtual QHash<QString, PreRequisiteResult> Execute(MetaVariables::MetaVariablesManager& manager,
                                                       const Core::InstallMode& mode,
                                                       const DataModel::PreRequisiteSequence& sequence,
                                                       const QSet<QString>& skipIds) = 0;
    /// A fixed display name of the check class.
    virtual QString GetName() const = 0;

protected:
    /// True when the mode is one of the check's modes and the sequence one of its sequences.
    bool NeedToExecute(const Core::InstallMode& mode, const DataModel::PreRequisiteSequence& sequence) const;

    const QMap<QString, DataModel::PreRequisiteMessage>& GetMessages() const { return messages; }
    QList<Core::InstallMode> GetExecuteAtModes() const { return executeAtModes; }
    QList<DataModel::PreRequisiteSequence> GetExecuteAtSequences() const { return executeAtSequences; }
    /// The severity given to this check's failed results.
    DataModel::PreRequisiteType GetType() const { return type; }

    void SetExecuteAtModes(const QList<Core::InstallMode>& modes) { executeAtModes = modes; }
    void SetExecuteAtSequences(const QList<DataModel::PreRequisiteSequence>& sequences)
    {
        executeAtSequences = sequences;
    }
    void SetType(const DataModel::PreRequisiteType& newType) { type = newType; }

private:
    QMap<QString, DataModel::PreRequisiteMessage> messages;
    QList<Core::InstallMode> executeAtModes;
    QList<DataModel::PreRequisiteSequence> executeAtSequences;
    DataModel::PreRequisiteType type = DataModel::PreRequisiteType::Warning;
};

} // namespace BramoInstaller::PreRequisiteManager
