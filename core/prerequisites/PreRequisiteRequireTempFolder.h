/*
 * Declares a fixed prerequisite whose id and check do not vary with mode or sequence, and whose
 * one flag, set at construction, can switch it off.
 */
#pragma once

#include "core/prerequisites/FixedPreRequisite.h"

namespace BramoInstaller::PreRequisiteManager {

/// The temporary folder (the metavariable TempFolder) exists and is writable; id "require-temp-folder".
class PreRequisiteRequireTempFolder : public FixedPreRequisite
{
public:
    PreRequisiteRequireTempFolder(const QMap<QString, DataModel::PreRequisiteMessage>& messages,
                                  const bool& required);

    QString GetName() const override { return QStringLiteral("Require Temp Folder"); }

protected:
    QString ComposePreRequisiteId(const DataModel::PreRequisiteSequence& sequence) const override;
    bool ShouldExecute(const Core::InstallMode& mode,
                       const DataModel::PreRequisiteSequence& sequence) const override;
    PreRequisiteResult Check(MetaVariables::MetaVariablesManager& manager, const Core::InstallMode& mode,
                             const DataModel::PreRequisiteSequence& sequence, const QString& id) override;

private:
    // Copied from the constructor argument, so a later change to the caller's variable does not
    // affect ShouldExecute.
    bool required = true;
};

} // namespace BramoInstaller::PreRequisiteManager
