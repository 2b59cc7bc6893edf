/*
 * Declares the administrator-rights check, which plugs its id and its test into the
 * FixedPreRequisite base.
 */
#pragma once

#include "core/prerequisites/FixedPreRequisite.h"

namespace BramoInstaller::PreRequisiteManager {

/// The process runs with administrator rights when they are required; id "require-admin-rights".
class PreRequisiteRequireAdminRights : public FixedPreRequisite
{
public:
    PreRequisiteRequireAdminRights(const QMap<QString, DataModel::PreRequisiteMessage>& messages,
                                   const bool& required);

    QString GetName() const override { return QStringLiteral("Required Admin Rights"); }

protected:
    QString ComposePreRequisiteId(const DataModel::PreRequisiteSequence& sequence) const override;
    PreRequisiteResult Check(MetaVariables::MetaVariablesManager& manager, const Core::InstallMode& mode,
                             const DataModel::PreRequisiteSequence& sequence, const QString& id) override;

private:
    // The constructor overwrites this default with its argument. When false, Check succeeds
    // whatever rights the process has.
    bool required = true;
};

} // namespace BramoInstaller::PreRequisiteManager
