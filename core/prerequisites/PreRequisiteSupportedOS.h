#pragma once

#include "core/manifest/SupportedOperatingSystem.h"
#include "core/prerequisites/FixedPreRequisite.h"

namespace BramoInstaller::PreRequisiteManager {

/// The operating system is on none of the manifest's unsupported definitions and on one of its supported
/// ones. Matching an unsupported definition is critical ("not supported"); matching no supported one fails
/// with the record's own severity ("not tested"), or critical for an installation condition.
class PreRequisiteSupportedOS : public FixedPreRequisite
{
public:
    PreRequisiteSupportedOS(const QMap<QString, DataModel::PreRequisiteMessage>& messages,
                            const DataModel::SupportedOperatingSystem& supportedOperatingSystem);

    QString GetName() const override { return QStringLiteral("Supported OS"); }

protected:
    QString ComposePreRequisiteId(const DataModel::PreRequisiteSequence& sequence) const override;
    bool ShouldExecute(const Core::InstallMode& mode,
                       const DataModel::PreRequisiteSequence& sequence) const override;
    PreRequisiteResult Check(MetaVariables::MetaVariablesManager& manager, const Core::InstallMode& mode,
                             const DataModel::PreRequisiteSequence& sequence, const QString& id) override;

private:
    QString GetDescription(const DataModel::PreRequisiteType& type,
                           MetaVariables::MetaVariablesManager& manager, bool consoleMode) const;

    DataModel::SupportedOperatingSystem supportedOperatingSystem;
};

} // namespace BramoInstaller::PreRequisiteManager
