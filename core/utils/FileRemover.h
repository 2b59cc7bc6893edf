#pragma once

#include "core/types/CoreEnums.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>

class QDir;

namespace BramoInstaller::Core::Utils {

/// Deletes one path (a file, a link or a whole folder tree) or a list of files, logging every step and
/// keeping the files it could not delete; Completed reports the outcome. A link is removed as a link:
/// what it points to stays.
class FileRemover : public QObject
{
    Q_OBJECT

public:
    /// path: what to delete when files is empty, and the base for relative entries of files. flags non-zero:
    /// a failure does not stop the removal of the other entries.
    FileRemover(const QString& path, const QList<QString>& files, int flags);

    /// Runs the whole removal on the calling thread and emits Completed once at its end: Success, Error
    /// when something was found but not deleted, Cancel when Interrupt was called meanwhile.
    void Remove();
    /// Thread-safe: no further entry is started, and the running Remove ends with Cancel.
    void Interrupt();
    /// The files found but not deleted by the last Remove, in the order met.
    QList<QString> GetErrors() const { return errors; }

Q_SIGNALS:
    void Completed(Core::ReturnCode code);

private:
    bool RemoveDirectory(QDir& directory);
    bool RemoveFile(const QString& path);
    bool RemoveFiles();

    int flags;
    QList<QString> files;
    std::atomic<int> interrupted{0};
    QString path;
    QList<QString> errors;
};

} // namespace BramoInstaller::Core::Utils
