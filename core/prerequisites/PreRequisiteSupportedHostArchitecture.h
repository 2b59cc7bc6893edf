/*
 * Declares the critical check of the host's processor architecture, which runs for Install and
 * Modify and does nothing when no architectures are given.
 */
#pragma once

#include "core/prerequisites/FixedPreRequisite.h"

#include <set>

namespace BramoInstaller::PreRequisiteManager {

/// The processor architecture is one the manifest allows; id "supportedHostArchitecture.x86.x64" and the
/// like, naming the allowed architectures.
class PreRequisiteSupportedHostArchitecture : public FixedPreRequisite
{
public:
    PreRequisiteSupportedHostArchitecture(const QMap<QString, DataModel::PreRequisiteMessage>& messages,
                                          const QList<DataModel::HostArchitecture>& architectures);

    QString GetName() const override { return QStringLiteral("Supported Host Architecture"); }

protected:
    // Returns an empty string when the set holds neither x86 nor x64.
    QString ComposePreRequisiteId(const DataModel::PreRequisiteSequence& sequence) const override;
    bool ShouldExecute(const Core::InstallMode& mode,
                       const DataModel::PreRequisiteSequence& sequence) const override;
    PreRequisiteResult Check(MetaVariables::MetaVariablesManager& manager, const Core::InstallMode& mode,
                             const DataModel::PreRequisiteSequence& sequence, const QString& id) override;

private:
    // A set rather than the list passed in, so that repeated entries collapse and the id does not
    // depend on the manifest's order.
    std::set<DataModel::HostArchitecture> architectures;
};

} // namespace BramoInstaller::PreRequisiteManager
