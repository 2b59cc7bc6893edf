#include "core/prerequisites/PreRequisiteBlockingProcess.h"

#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/utils/PathUtils.h"
#include "core/utils/RunningProcesses.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::PreRequisiteManager {

using Core::UserVisibleStringsBase;

namespace {
// A folder blocks the programs in it and in the folders below it, never those of a sibling whose name
// merely begins alike ("/opt/Tools2" is not inside "/opt/Tools"). An empty folder, or the root that
// holds every program, blocks nothing.
bool IsInsideFolder(const QString& processFolder, const QString& folder)
{
    const QString cleaned = QDir::cleanPath(folder);
    if (cleaned.isEmpty() || cleaned == QLatin1String("/") || cleaned == QLatin1String(".")) {
        return false;
    }
    return processFolder == cleaned || processFolder.startsWith(cleaned + QLatin1Char('/'));
}
} // namespace

PreRequisiteBlockingProcess::PreRequisiteBlockingProcess(
    const QMap<QString, DataModel::PreRequisiteMessage>& messages, const DataModel::BlockingProcess& process)
    : FixedPreRequisite(messages), process(process)
{
    SetExecuteAtModes(process.GetExecuteAtModes());
    SetExecuteAtSequences({DataModel::PreRequisiteSequence::BeforeInstall});
    SetType(DataModel::PreRequisiteType::CriticalRetry);
}

QString PreRequisiteBlockingProcess::ComposePreRequisiteId(const DataModel::PreRequisiteSequence&) const
{
    return QStringLiteral("blocking-process-%1-%2").arg(process.GetPath(), process.GetName());
}

QList<QString> PreRequisiteBlockingProcess::DetectProcess(const QString& fileName, const QString& path)
{
    if (fileName.isEmpty() && path.isEmpty()) {
        return {};
    }
    const QFileInfo pathInfo(path);
    const QString target = QDir::toNativeSeparators((pathInfo.isFile() && pathInfo.fileName() == fileName)
                                                        ? path
                                                        : Core::Utils::CombinePaths(path, fileName));
    QList<QString> kept;
    for (const QString& found : Core::Utils::GetRunningProcessesByName(target)) {
        const QString processPath = QDir::toNativeSeparators(found);
        const QFileInfo info(processPath);
        const bool matches = (!fileName.isEmpty() && !path.isEmpty() && processPath == target) ||
                             (!fileName.isEmpty() && info.fileName() == target) ||
                             (!path.isEmpty() && info.isAbsolute() && IsInsideFolder(info.path(), target));
        if (matches && !kept.contains(processPath)) {
            kept.append(processPath);
        }
    }
    return kept;
}

QString PreRequisiteBlockingProcess::GetDescription(const QList<QString>& processes,
                                                    MetaVariables::MetaVariablesManager& manager,
                                                    bool consoleMode)
{
    QString list;
    for (const QString& processPath : processes) {
        const QString shown = QDir::toNativeSeparators(QDir::cleanPath(processPath));
        Core::LogWarning(QStringLiteral("Detected process:%1").arg(shown));
        list += QStringLiteral("<br>") + shown;
    }
    return Text(manager, consoleMode ? UserVisibleStringsBase::PreRequisiteBlockingProcessDescriptionSilent
                                     : UserVisibleStringsBase::PreRequisiteBlockingProcessDescription)
        .arg(list);
}

PreRequisiteResult PreRequisiteBlockingProcess::Check(MetaVariables::MetaVariablesManager& manager,
                                                      const Core::InstallMode&,
                                                      const DataModel::PreRequisiteSequence&,
                                                      const QString& id)
{
    Core::LogInfo(QStringLiteral("PreRequisite for blocking processes begin [PreRequisiteBlockingProcess]"));
    Core::LogInfo(QStringLiteral("id = [%1]").arg(id));
    bool nameResolved = false;
    const QString fileName = manager.ResolveAllNames(process.GetName(), nameResolved);
    Core::LogInfo(QStringLiteral("process file name [%1]").arg(fileName));
    bool pathResolved = false;
    const QString path = manager.ResolveAllNames(process.GetPath(), pathResolved);
    Core::LogInfo(QStringLiteral("process path [%1]").arg(path));
    PreRequisiteResult result;
    if (!nameResolved || !pathResolved) {
        Core::LogInfo(QStringLiteral("fileName not resolved or path not resolved"));
    } else {
        Core::LogInfo(
            QStringLiteral("Detecting a blocking process. Path: '%1' FileName: '%2'").arg(path, fileName));
        const QList<QString> found = DetectProcess(fileName, path);
        if (found.isEmpty()) {
            Core::LogUserInfo(QStringLiteral("Check for blocking processes passed"));
        } else {
            const QString title = Text(manager, UserVisibleStringsBase::PreRequisiteBlockingProcessTitle);
            const QString description = GetDescription(found, manager, IsConsoleMode(manager));
            Core::LogUserInfo(QStringLiteral("Check for blocking processes failed"));
            LogTitleAndDescription(title, description);
            result = Failure(id, title, description);
        }
    }
    Core::LogInfo(QStringLiteral("PreRequisite for blocking processes end [PreRequisiteBlockingProcess]"));
    return result;
}

} // namespace BramoInstaller::PreRequisiteManager
