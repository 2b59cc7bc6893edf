#include "core/metavariables/VisualStudioSearcher.h"

#include "core/constants/NameConstants.h"
#include "core/log/Log.h"
#include "core/utils/RunningProcesses.h"

#include <QFileInfo>

namespace BramoInstaller::MetaVariables {

namespace C = Core::Constants;

namespace {

const QString SearcherName = QStringLiteral("VisualStudioSearcher");

struct Release
{
    QString prefix;
    QString majorVersion;
};

const QList<Release>& Releases()
{
    static const QList<Release> releases = {{C::VS2017, QStringLiteral("15")},
                                            {C::VS2019, QStringLiteral("16")},
                                            {C::VS2022, QStringLiteral("17")},
                                            {C::VS2026, QStringLiteral("18")}};
    return releases;
}

/// The release prefix of an installation version, or empty text when its major version is none of ours.
QString PrefixOf(const QString& installationVersion)
{
    const QString major = installationVersion.left(2);
    for (const Release& release : Releases()) {
        if (major.contains(release.majorVersion)) {
            return release.prefix;
        }
    }
    return QString();
}

/// The product's executable below its installation folder.
QString ProductExecutable(const Core::Utils::VisualStudioInstance& instance)
{
    return instance.GetInstallationPath() + QLatin1Char('/') + instance.GetProductPath();
}

} // namespace

VisualStudioSearcher::VisualStudioSearcher(MetaVariablesManager* environment)
    : ISearcher(environment, SearcherName)
{
    for (const Release& release : Releases()) {
        const QString& p = release.prefix;
        AddVariableIds({p + C::InstalledSuffix, p + C::InstallDirSuffix, p + C::IsCompleteSuffix,
                        p + C::InstalledInternalSuffix, p + C::DevenvSuffix, p + C::VcInstalledSuffix,
                        p + C::VcInstallDirSuffix, p + C::RunningSuffix, p + C::RunningOtherUsersSuffix,
                        p + C::RunningCurrentUserSuffix},
                       true);
        AddVariableIds(
            {p + C::BuildToolsSuffix + C::InstalledSuffix, p + C::BuildToolsSuffix + C::InstallDirSuffix,
             p + C::BuildToolsSuffix + C::VcInstalledSuffix, p + C::BuildToolsSuffix + C::VcInstallDirSuffix},
            false);
        for (const QString& flag :
             {C::InstalledSuffix, C::IsCompleteSuffix, C::InstalledInternalSuffix, C::VcInstalledSuffix,
              C::BuildToolsSuffix + C::InstalledSuffix, C::BuildToolsSuffix + C::VcInstalledSuffix}) {
            values.insert(p + flag, false);
        }
        for (const QString& text :
             {C::InstallDirSuffix, C::DevenvSuffix, C::VcInstallDirSuffix,
              C::BuildToolsSuffix + C::InstallDirSuffix, C::BuildToolsSuffix + C::VcInstallDirSuffix}) {
            values.insert(p + text, QString());
        }
    }
    AddVariableIds({C::VS_Running_OtherUsers}, true);
}

QHash<QString, QVariant> VisualStudioSearcher::Execute(const QString& name)
{
    Core::LogInfo(QStringLiteral("<MetaVariablesManager> Searcher '%1' is called for var '%2'")
                      .arg(SearcherName, name));
    Refresh();
    if (!name.contains(C::RunningSuffix)) {
        return values;
    }

    QHash<QString, QVariant> answer;
    const Release* asked = nullptr;
    for (const Release& release : Releases()) {
        if (name.contains(release.prefix)) {
            asked = &release;
            break;
        }
    }
    if (asked == nullptr && name != C::VS_Running_OtherUsers) {
        return answer;
    }
    // Other accounts count over every release, so asking about one release never hides another
    // release running under a different account.
    bool anyOtherUsers = false;
    for (const Release& release : Releases()) {
        const RunningState state = IsRunning(release.majorVersion);
        anyOtherUsers = anyOtherUsers || state.otherUsers;
        if (asked == nullptr) {
            answer.insert(release.prefix + C::RunningSuffix, state.running);
            answer.insert(release.prefix + C::RunningCurrentUserSuffix, state.currentUser);
        } else if (asked == &release) {
            answer.insert(release.prefix + C::RunningSuffix, state.running);
            answer.insert(release.prefix + C::RunningCurrentUserSuffix, state.currentUser);
            answer.insert(release.prefix + C::RunningOtherUsersSuffix, state.otherUsers);
        }
    }
    answer.insert(C::VS_Running_OtherUsers, anyOtherUsers);
    return answer;
}

void VisualStudioSearcher::Refresh()
{
    if (!detector.UpdateInstances()) {
        return;
    }
    for (const Core::Utils::VisualStudioInstance& instance : detector.GetInstances()) {
        QString prefix = PrefixOf(instance.GetInstallationVersion());
        if (instance.IsComplete()) {
            values.insert(prefix + C::IsCompleteSuffix, true);
        }
        values.insert(prefix + C::InstalledInternalSuffix, true);
        if (!instance.IsComplete() || instance.GetInstallationPath().isEmpty() ||
            instance.GetProductPath().isEmpty()) {
            continue;
        }
        const bool buildTools = instance.GetProductId().contains(QLatin1String("BuildTools"));
        if (buildTools) {
            prefix += C::BuildToolsSuffix;
        }
        values.insert(prefix + C::InstalledSuffix, true);
        values.insert(prefix + C::InstallDirSuffix, instance.GetInstallationPath());
        if (instance.HasPackage(QStringLiteral("Microsoft.VisualStudio.Component.VC.CoreIde")) ||
            instance.HasPackage(QStringLiteral("Microsoft.VisualCpp.Tools.Core.x86"))) {
            values.insert(prefix + C::VcInstalledSuffix, true);
            values.insert(prefix + C::VcInstallDirSuffix, instance.GetInstallationPath());
        }
        if (!buildTools) {
            const QString executable = ProductExecutable(instance);
            if (QFileInfo::exists(executable)) {
                values.insert(prefix + C::DevenvSuffix, executable);
            }
        }
    }
}

VisualStudioSearcher::RunningState VisualStudioSearcher::IsRunning(const QString& majorVersion) const
{
    QStringList executables;
    for (const Core::Utils::VisualStudioInstance& instance : detector.GetInstances()) {
        // Without both paths the name would be a bare folder (or "/"), which every process below it, or
        // every process at all, contains.
        if (instance.GetInstallationPath().isEmpty() || instance.GetProductPath().isEmpty()) {
            continue;
        }
        if (instance.GetInstallationVersion().left(2).contains(majorVersion)) {
            executables.append(ProductExecutable(instance));
        }
    }
    RunningState state;
    if (executables.isEmpty()) {
        return state;
    }
    const QList<Core::Utils::ProcessEntry> processes = Core::Utils::GetRunningProcesses(executables);
    state.running = !processes.isEmpty();
    const QString currentUser = Core::Utils::GetCurrentUserName();
    for (const Core::Utils::ProcessEntry& process : processes) {
        if (process.owner == currentUser) {
            state.currentUser = true;
        } else {
            state.otherUsers = true;
        }
    }
    return state;
}

} // namespace BramoInstaller::MetaVariables
