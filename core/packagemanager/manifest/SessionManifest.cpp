#include "core/packagemanager/manifest/SessionManifest.h"

#include "core/log/Log.h"

#include <algorithm>

namespace BramoInstaller::DataModel {

namespace {

template <typename Action, typename Same>
bool Contains(const QList<Action>& list, const Action& action, Same same)
{
    return std::any_of(list.cbegin(), list.cend(), [&](const Action& present) {
        return present.GetId() == action.GetId() && present.GetVersion() == action.GetVersion() &&
               same(present, action);
    });
}

template <typename Action> bool SameVSVersions(const Action& left, const Action& right)
{
    return left.GetVSVersions() == right.GetVSVersions();
}

} // namespace

SessionManifest::SessionManifest()
{
    SetType(ManifestType::SessionManifest);
}

void SessionManifest::PushBackEclipseActionInstall(const ActionInstall& action)
{
    if (Contains(eclipseActionsInstall, action, [](const auto&, const auto&) { return true; })) {
        Core::LogWarning(
            QStringLiteral("<SessionManifest::PushBackEclipseActionInstall>. SessionManifest [%1] "
                           "already has ActionInstall [%2] with version [%3]")
                .arg(GetId(), action.GetId(), action.GetVersion().ToString()));
        return;
    }
    eclipseActionsInstall.append(action);
}

void SessionManifest::PushBackEclipseActionRemove(const ActionRemove& action)
{
    if (Contains(eclipseActionsRemove, action, [](const auto&, const auto&) { return true; })) {
        Core::LogWarning(
            QStringLiteral("<SessionManifest::PushBackEclipseActionRemove>. SessionManifest [%1] "
                           "already has ActionRemove [%2] with version [%3]")
                .arg(GetId(), action.GetId(), action.GetVersion().ToString()));
        return;
    }
    eclipseActionsRemove.append(action);
}

void SessionManifest::PushBackVSActionInstall(const VSActionInstall& action)
{
    if (Contains(vsActionsInstall, action, SameVSVersions<VSActionInstall>)) {
        Core::LogWarning(
            QStringLiteral("<SessionManifest::PushBackVSActionInstall>. SessionManifest [%1] already "
                           "has VSActionInstall [%2] with version [%3] and [%4] VS versions")
                .arg(GetId(), action.GetId(), action.GetVersion().ToString())
                .arg(action.GetVSVersions().size()));
        return;
    }
    vsActionsInstall.append(action);
}

void SessionManifest::PushBackVSActionRemove(const VSActionRemove& action)
{
    if (Contains(vsActionsRemove, action, SameVSVersions<VSActionRemove>)) {
        Core::LogWarning(
            QStringLiteral("<SessionManifest::PushBackVSActionRemove>. SessionManifest [%1] already "
                           "has VSActionRemove [%2] with version [%3] and [%4] VS versions")
                .arg(GetId(), action.GetId(), action.GetVersion().ToString())
                .arg(action.GetVSVersions().size()));
        return;
    }
    vsActionsRemove.append(action);
}

void SessionManifest::PushBackDeferredCustomAction(const DeferredCustomAction& action)
{
    deferredCustomActions.append(action);
}

} // namespace BramoInstaller::DataModel
