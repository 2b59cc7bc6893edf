#pragma once

#include "core/manifest/DeferredCustomAction.h"
#include "core/manifest/Manifest.h"
#include "core/packagemanager/manifest/VSActionInstall.h"
#include "core/packagemanager/manifest/VSActionRemove.h"

#include <QList>

namespace BramoInstaller::DataModel {

/// The work of one installer session that waits for its last package: Eclipse plug-ins and Visual Studio
/// extensions to install or remove and deferred custom actions. Every package run of the session adds to
/// it; the complete-session run carries it out. Equal IDE actions are kept once, with a warning.
class SessionManifest : public Manifest
{
public:
    SessionManifest();

    // The session names its manifest itself.
    using Manifest::SetId;
    using Manifest::SetVersion;

    QString GetEclipsePath() const { return eclipsePath; }
    QList<ActionInstall> GetEclipseActionsInstall() const { return eclipseActionsInstall; }
    QList<ActionRemove> GetEclipseActionsRemove() const { return eclipseActionsRemove; }
    QList<VSActionInstall> GetVSActionsInstall() const { return vsActionsInstall; }
    QList<VSActionRemove> GetVSActionsRemove() const { return vsActionsRemove; }
    QList<DeferredCustomAction> GetDeferredCustomActions() const { return deferredCustomActions; }

    void SetEclipsePath(const QString& path) { eclipsePath = path; }
    /// Dropped when one of the same id and version is present.
    void PushBackEclipseActionInstall(const ActionInstall& action);
    /// Dropped when one of the same id and version range is present.
    void PushBackEclipseActionRemove(const ActionRemove& action);
    /// Dropped when one of the same id, version and Visual Studio versions (in order) is present.
    void PushBackVSActionInstall(const VSActionInstall& action);
    /// Dropped when one of the same id, version range and Visual Studio versions (in order) is present.
    void PushBackVSActionRemove(const VSActionRemove& action);
    void PushBackDeferredCustomAction(const DeferredCustomAction& action);

private:
    QString eclipsePath;
    QList<ActionInstall> eclipseActionsInstall;
    QList<ActionRemove> eclipseActionsRemove;
    QList<VSActionInstall> vsActionsInstall;
    QList<VSActionRemove> vsActionsRemove;
    QList<DeferredCustomAction> deferredCustomActions;
};

} // namespace BramoInstaller::DataModel
