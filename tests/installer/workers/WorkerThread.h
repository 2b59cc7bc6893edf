#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <memory>

namespace BramoInstaller::TestSupport {

/// One selection worker on a thread of its own, as the installer engine runs it: created here, moved to
/// the thread and reached through queued connections. Destroying it stops and joins the thread first.
template <typename Worker> class WorkerThread
{
public:
    WorkerThread() : worker(std::make_unique<Worker>())
    {
        worker->moveToThread(&thread);
        thread.start();
    }
    ~WorkerThread()
    {
        thread.quit();
        thread.wait();
    }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    Worker* Get() const { return worker.get(); }
    QThread* Thread() { return &thread; }

    /// Waits until the worker has taken every request queued before this call, then delivers the answers
    /// it posted back, so a test counts exactly what those requests produced.
    void Drain()
    {
        QMetaObject::invokeMethod(
            worker.get(), [] {}, Qt::BlockingQueuedConnection);
        QCoreApplication::processEvents();
    }

private:
    QThread thread;
    std::unique_ptr<Worker> worker;
};

} // namespace BramoInstaller::TestSupport
