#pragma once

#include "installer/strategies/BaseStrategy.h"

namespace BramoInstaller::InstallClient::InstallerState {

/// Remove runs: every installed component of the product goes, then the package's installer cache.
class RemoveStrategy : public BaseStrategy
{
    Q_OBJECT

public Q_SLOTS:
    void Execute() override;
    void Stop() override;
    /// A removal is not resumed.
    void Resume() override {}

public:
    void SetDownloadLocation(const QString&) override {}

protected:
    void ExecutorFinished(ExecutionStatus status) override;
};

} // namespace BramoInstaller::InstallClient::InstallerState
