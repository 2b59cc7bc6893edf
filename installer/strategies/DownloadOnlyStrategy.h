#pragma once

#include "installer/strategies/BaseStrategy.h"

namespace BramoInstaller::InstallClient::InstallerState {

/// Download-only runs: the selected components' payloads and the bootstrapper go into a folder of their
/// own under the chosen download location, with the package's data model and its download configuration,
/// so that the product can be installed from there later. Mervik is never started.
class DownloadOnlyStrategy : public BaseStrategy
{
    Q_OBJECT

public Q_SLOTS:
    void Execute() override;
    void Stop() override;
    void Resume() override;

public:
    /// Chooses the run's own folder under the path (named after the package) and announces it with
    /// DownloadLocationResultAssigned.
    void SetDownloadLocation(const QString& path) override;
    QString GetDownloadLocation() const { return effectiveDownloadLocation; }

protected:
    void ExecutorFinished(ExecutionStatus status) override;

private:
    QString effectiveDownloadLocation;
};

} // namespace BramoInstaller::InstallClient::InstallerState
