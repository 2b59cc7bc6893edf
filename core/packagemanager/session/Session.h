#pragma once

#include "core/packagemanager/manifest/SessionManifest.h"
#include "core/types/CoreEnums.h"

#include <QList>
#include <QString>

#include <memory>

namespace BramoInstaller::PackageManagerCommon {

/// The session manifest of one installer session as one package-manager run sees it. Every run of the
/// session opens the same file, "<session id>,v=1.0.json" in the session's folder, so the runs add up
/// their deferred work in it and the complete-session run reads all of it. The folder is the run's log
/// folder, which only this user (or root) may write: a session is written only into such a folder and read
/// only from a file there that this user or root owns and nobody else may write. A missing or unreadable
/// file starts an empty session; nothing is written before Save.
class Session
{
public:
    /// An empty id stands for "bramo.sessionmanifest.0", an empty folder for the temporary folder. The
    /// id names a file, so it must be a manifest id (letters, digits, { } . _ -); another id throws
    /// LogicErrorException "Incorrect id format: " and the id. Something at the file's name that is not a
    /// file of this user or root, or that others may write, or that lies in a folder that is not protected
    /// (Platform::FileOwnership::IsTrustedFolder), throws CoreException.
    Session(const QString& sessionId, const QString& folder);

    void AddEclipseActionsInstall(const QList<DataModel::ActionInstall>& actions);
    void AddEclipseActionsRemove(const QList<DataModel::ActionRemove>& actions);
    void AddVSActionsInstall(const QList<DataModel::VSActionInstall>& actions);
    void AddVSActionsRemove(const QList<DataModel::VSActionRemove>& actions);
    void AddDeferredCustomAction(const DataModel::DeferredCustomAction& action);
    void SetEclipsePath(const QString& path);

    QString GetEclipsePath() const;
    QList<DataModel::ActionInstall> GetEclipseActionsInstall() const;
    QList<DataModel::ActionRemove> GetEclipseActionsRemove() const;
    QList<DataModel::VSActionInstall> GetVSActionsInstall() const;
    QList<DataModel::VSActionRemove> GetVSActionsRemove() const;
    QList<DataModel::DeferredCustomAction> GetDeferredCustomActions() const;

    /// The absolute path of the session file.
    QString GetFilePath() const { return filePath; }

    /// Replaces the file as a whole (written beside it, then renamed over it), so a run that ends half-way
    /// never leaves a truncated session behind; the file gets mode 0644. A missing folder is created
    /// protected; a folder that is not protected is refused with an error. Answers the JSON writer's code.
    Core::ReturnCode Save();

private:
    void Load(const QString& id);

    std::unique_ptr<DataModel::SessionManifest> manifest;
    QString filePath;
};

} // namespace BramoInstaller::PackageManagerCommon
