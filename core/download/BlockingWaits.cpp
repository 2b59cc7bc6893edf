#include "core/download/BlockingWaits.h"

#include <QEventLoop>
#include <QMutexLocker>

namespace BramoInstaller::Core::DownloadManager {

namespace {

constexpr int cancelledExitCode = 1;

} // namespace

bool BlockingWaits::Run(QEventLoop& loop)
{
    {
        QMutexLocker locker(&mutex);
        if (refused) {
            return false;
        }
        loops.append(&loop);
    }
    const int result = loop.exec();
    QMutexLocker locker(&mutex);
    loops.removeOne(&loop);
    return result != cancelledExitCode;
}

void BlockingWaits::Cancel()
{
    QMutexLocker locker(&mutex);
    // Queued to the loop's own thread; a loop that has ended meanwhile takes the call with it.
    for (QEventLoop* loop : std::as_const(loops)) {
        QMetaObject::invokeMethod(
            loop, [loop] { loop->exit(cancelledExitCode); }, Qt::QueuedConnection);
    }
}

void BlockingWaits::Refuse()
{
    {
        QMutexLocker locker(&mutex);
        refused = true;
    }
    Cancel();
}

} // namespace BramoInstaller::Core::DownloadManager
