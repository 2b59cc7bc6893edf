#pragma once

#include <QList>
#include <QMutex>

class QEventLoop;

namespace BramoInstaller::Core::DownloadManager {

/// The blocking downloads of one download manager that wait right now, each in a local event loop on the
/// thread that asked for it. Cancel ends the running waits from any thread, so a run that ends (an
/// interrupt, a cancel) never stays behind a download; Refuse also ends every later wait at once.
class BlockingWaits
{
public:
    /// Runs the loop until it is quit; false when the wait was cancelled or refused instead.
    bool Run(QEventLoop& loop);
    void Cancel();
    void Refuse();

private:
    QMutex mutex;
    QList<QEventLoop*> loops;
    bool refused = false;
};

} // namespace BramoInstaller::Core::DownloadManager
