#pragma once

#include "core/manifest/BlockingProcess.h"
#include "core/prerequisites/FixedPreRequisite.h"

namespace BramoInstaller::PreRequisiteManager {

/// Stops an installation while a program it would disturb runs: a program of the record's name, in the
/// record's folder or anywhere below it; id "blocking-process-<path>-<name>", critical-retry. The failed
/// result names every running program found.
class PreRequisiteBlockingProcess : public FixedPreRequisite
{
public:
    PreRequisiteBlockingProcess(const QMap<QString, DataModel::PreRequisiteMessage>& messages,
                                const DataModel::BlockingProcess& process);

    QString GetName() const override { return QStringLiteral("Blocking Process"); }

protected:
    QString ComposePreRequisiteId(const DataModel::PreRequisiteSequence& sequence) const override;
    PreRequisiteResult Check(MetaVariables::MetaVariablesManager& manager, const Core::InstallMode& mode,
                             const DataModel::PreRequisiteSequence& sequence, const QString& id) override;

private:
    /// The paths of the running programs that match, in the order found, without repeats.
    QList<QString> DetectProcess(const QString& fileName, const QString& path);
    QString GetDescription(const QList<QString>& processes, MetaVariables::MetaVariablesManager& manager,
                           bool consoleMode);

    DataModel::BlockingProcess process;
};

} // namespace BramoInstaller::PreRequisiteManager
