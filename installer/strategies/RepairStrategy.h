#pragma once

#include "installer/strategies/BaseStrategy.h"

namespace BramoInstaller::InstallClient::InstallerState {

/// Repair runs: the installed components are repaired, selected missing ones installed.
class RepairStrategy : public BaseStrategy
{
    Q_OBJECT

public Q_SLOTS:
    void Execute() override;
    void Stop() override;
    void Resume() override;

public:
    void SetDownloadLocation(const QString&) override {}

protected:
    void ExecutorFinished(ExecutionStatus status) override;
};

} // namespace BramoInstaller::InstallClient::InstallerState
