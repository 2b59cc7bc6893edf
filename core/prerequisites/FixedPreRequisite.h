#pragma once

#include "core/prerequisites/IPreRequisite.h"

namespace BramoInstaller::PreRequisiteManager {

/// The sequence value of a component's installation-condition run; it has no manifest name.
inline constexpr DataModel::PreRequisiteSequence InstallationConditionSequence =
    static_cast<DataModel::PreRequisiteSequence>(3);

/// Base of the built-in checks that answer one id each. It runs the common entry test (mode, sequence,
/// skip set) and stores the check's outcome under its id. A check that throws does not vanish from the
/// results: it is stored as failed with the check's severity, saying that the check could not be
/// performed and why, so an installation never goes on past a check nobody could make.
class FixedPreRequisite : public IPreRequisite
{
public:
    using IPreRequisite::IPreRequisite;

    QSet<QString> GetPreRequisiteIds(const Core::InstallMode& mode,
                                     const DataModel::PreRequisiteSequence& sequence) const override;
    QHash<QString, PreRequisiteResult> Execute(MetaVariables::MetaVariablesManager& manager,
                                               const Core::InstallMode& mode,
                                               const DataModel::PreRequisiteSequence& sequence,
                                               const QSet<QString>& skipIds) override;

protected:
    /// The id for the sequence; a null text means the check produces no id.
    virtual QString ComposePreRequisiteId(const DataModel::PreRequisiteSequence& sequence) const = 0;
    /// Whether the check runs; the base test unless a check adds conditions.
    virtual bool ShouldExecute(const Core::InstallMode& mode,
                               const DataModel::PreRequisiteSequence& sequence) const
    {
        return NeedToExecute(mode, sequence);
    }
    /// Makes the check: the null result when the prerequisite is met, else Failure(...).
    virtual PreRequisiteResult Check(MetaVariables::MetaVariablesManager& manager,
                                     const Core::InstallMode& mode,
                                     const DataModel::PreRequisiteSequence& sequence, const QString& id) = 0;
    /// Called instead of Check when the check does not run.
    virtual void NotExecuted() {}

    /// A failed result under the id with the check's current severity.
    PreRequisiteResult Failure(const QString& id, const QString& title, const QString& description) const;

    /// The translated text of a key with its [name] markers resolved through the manager (an unresolved
    /// marker stays as it is); %1 ... are left for the caller.
    static QString Text(MetaVariables::MetaVariablesManager& manager, const char* key);
    /// Resolves the markers of an already filled text; an unresolved marker stays as it is.
    static QString Resolved(MetaVariables::MetaVariablesManager& manager, const QString& text);
    /// "Title [..]" and "Description [..]" to the user log and the main log.
    static void LogTitleAndDescription(const QString& title, const QString& description);
    /// The metavariable ConsoleMode as a flag; unset counts as false.
    static bool IsConsoleMode(MetaVariables::MetaVariablesManager& manager);

private:
    PreRequisiteResult NotPerformed(MetaVariables::MetaVariablesManager& manager, const QString& id,
                                    const QString& reason) const;
};

} // namespace BramoInstaller::PreRequisiteManager
