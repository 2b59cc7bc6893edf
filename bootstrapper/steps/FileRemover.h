#pragma once

#include "core/types/CoreEnums.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>

namespace BramoInstaller::Bootstrapper {

/// Deletes files named relative to a root folder, or one folder as a whole, on the calling thread (Remove)
/// or on the remover's own thread (RemoveAsync). Completed reports 0 (removed), 1 (something stayed) or
/// 2 (stopped). A link is deleted as a link: what it points to stays.
class FileRemover : public QObject
{
    Q_OBJECT

public:
    FileRemover(QList<QString> files, QString rootFolder);
    explicit FileRemover(QString path);
    ~FileRemover() override;

    void Remove();
    void RemoveAsync();
    /// Asks a running removal to end; safe from any thread.
    void Stop();

Q_SIGNALS:
    void Completed(BramoInstaller::Core::ReturnCode code);

private:
    void Run();
    bool RemoveFiles();
    bool RemoveFolder(const QString& folder);

    QList<QString> files;
    QString path;
    std::shared_ptr<std::atomic<bool>> stopRequested = std::make_shared<std::atomic<bool>>(false);
    QThread thread;
    // Lives on the thread while it runs; deleted here once the thread has ended, never left to the
    // thread's own clean-up, which a process ending at once would never reach.
    std::unique_ptr<FileRemover> worker;
    QString rootFolder;
};

} // namespace BramoInstaller::Bootstrapper
