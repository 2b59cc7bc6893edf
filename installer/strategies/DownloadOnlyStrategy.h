#pragma once

#include "installer/strategies/BaseStrategy.h"

#include <QStringList>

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
    /// Removes the run's own folder below the download location after a run that did not complete, and the
    /// folders above it that the run made, while they are empty.
    void RemoveIncompletePackage();
    void FailDownload(ExecutionStatus status);

    QString effectiveDownloadLocation;
    /// The folders the run made for its download, its own folder first and then each parent it made: what
    /// is in the first is the run's.
    QStringList createdFolders;
};

} // namespace BramoInstaller::InstallClient::InstallerState
