#pragma once

#include "installer/strategies/BaseStrategy.h"

namespace BramoInstaller::InstallClient::InstallerState {

/// Install and modify runs: the same sequence creation, which installs what is selected and removes what
/// was deselected or is replaced.
class InstallStrategy : public BaseStrategy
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
