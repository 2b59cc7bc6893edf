#pragma once

#include "core/prerequisites/FixedPreRequisite.h"
#include "core/version/Version.h"

namespace BramoInstaller::PreRequisiteManager {

/// Always fails when it runs: carries the message that downgrade prevention disabled a product, naming
/// the product and a version; id "disabled-by-downgrade".
class PreRequisiteDisabledByDowngrade : public FixedPreRequisite
{
public:
    PreRequisiteDisabledByDowngrade(const QMap<QString, DataModel::PreRequisiteMessage>& messages,
                                    const QString& productName, const Core::Version& version);

    QString GetName() const override { return QStringLiteral("Disabled by downgrade"); }

protected:
    QString ComposePreRequisiteId(const DataModel::PreRequisiteSequence& sequence) const override;
    PreRequisiteResult Check(MetaVariables::MetaVariablesManager& manager, const Core::InstallMode& mode,
                             const DataModel::PreRequisiteSequence& sequence, const QString& id) override;
    void NotExecuted() override;

private:
    QString productName;
    Core::Version version;
};

} // namespace BramoInstaller::PreRequisiteManager
