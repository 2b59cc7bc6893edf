#pragma once

#include "core/manifest/File.h"
#include "core/manifest/Payload.h"
#include "core/types/CoreEnums.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>

namespace BramoInstaller::Bootstrapper {

/// Checks files below a root folder against their checksums: the entries of a file list, or payload
/// archives. Validate works on the calling thread, ValidateAsync on the validator's own thread; either
/// way Completed reports 0 (all match), 1 (a file is missing or differs, or there was nothing to check)
/// or 2 (stopped).
class FileValidator : public QObject
{
    Q_OBJECT

public:
    FileValidator(QList<DataModel::File> files, QString rootFolder);
    FileValidator(QList<DataModel::Payload> payloads, QString rootFolder);
    ~FileValidator() override;

    void Validate();
    void ValidateAsync();
    /// Asks a running check to end; safe from any thread.
    void Stop();

Q_SIGNALS:
    void Completed(BramoInstaller::Core::ReturnCode code);

private:
    /// The check itself; a stop requested before it began counts.
    void Run();
    bool CheckFiles();
    bool CheckPayloads();
    bool Check(const QString& fileName, const QList<DataModel::CheckSum>& checksums, bool required);

    QList<DataModel::File> files;
    QList<DataModel::Payload> payloads;
    // Shared with the worker, so Stop never reaches into a worker that may already be gone.
    std::shared_ptr<std::atomic<bool>> stopRequested = std::make_shared<std::atomic<bool>>(false);
    QThread thread;
    // Lives on the thread while it runs; deleted here once the thread has ended, never left to the
    // thread's own clean-up, which a process ending at once would never reach.
    std::unique_ptr<FileValidator> worker;
    QString rootFolder;
};

} // namespace BramoInstaller::Bootstrapper
