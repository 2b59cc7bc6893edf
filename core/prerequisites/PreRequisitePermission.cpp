#include "core/prerequisites/PreRequisitePermission.h"

#include "core/log/Log.h"
#include "core/prerequisites/ProbeFile.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/utils/FileCreation.h"
#include "core/utils/FileQueries.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStringList>

namespace BramoInstaller::PreRequisiteManager {

using Core::UserVisibleStringsBase;

namespace {
// QFileInfo answers from the mode bits, which root ignores; the probe file is what proves the right.
bool CanWrite(const QString& directory, const QString& probe)
{
    const QFileInfo info(directory);
    return info.isDir() && info.isWritable() && info.isReadable() && Core::Utils::CreateTestFile(probe, 1);
}
} // namespace

PreRequisitePermission::PreRequisitePermission(const QMap<QString, DataModel::PreRequisiteMessage>& messages,
                                               const QList<QString>& directories)
    : FixedPreRequisite(messages), directories(directories)
{
    SetExecuteAtSequences(
        {DataModel::PreRequisiteSequence::BeforeInstall, DataModel::PreRequisiteSequence::AfterLoading});
    SetType(DataModel::PreRequisiteType::CriticalRetry);
}

QString PreRequisitePermission::ComposePreRequisiteId(const DataModel::PreRequisiteSequence&) const
{
    return QStringLiteral("permissions");
}

bool PreRequisitePermission::ShouldExecute(const Core::InstallMode& mode,
                                           const DataModel::PreRequisiteSequence& sequence) const
{
    return NeedToExecute(mode, sequence) && !directories.isEmpty();
}

PreRequisiteResult PreRequisitePermission::Check(MetaVariables::MetaVariablesManager& manager,
                                                 const Core::InstallMode&,
                                                 const DataModel::PreRequisiteSequence&, const QString& id)
{
    Core::LogInfo(QStringLiteral("PreRequisite for permissions begin [PreRequisitePermission]"));
    QStringList tested;
    QStringList lines;
    for (const QString& path : directories) {
        const QString existing = Core::Utils::GetFirstExistingPath(path);
        Core::LogInfo(QStringLiteral("Check path: [%1], minimal existing path: [%2]").arg(path, existing));
        if (existing.isEmpty() || tested.contains(existing)) {
            continue;
        }
        Core::LogInfo(QStringLiteral("Path '%1' exists.").arg(existing));
        tested.append(existing);
        const QString probe = TestFilePath(existing);
        const bool writable = CanWrite(existing, probe);
        if (!writable && QStorageInfo(existing).bytesAvailable() == 0) {
            // A full disk refuses the probe too; the free disk space check reports that, as what it is.
            Core::LogWarning(
                QStringLiteral("No space is left on the disk of '%1'; its permissions are not judged.")
                    .arg(QDir::toNativeSeparators(existing)));
        } else if (!writable) {
            const QString native = QDir::toNativeSeparators(QDir::cleanPath(existing));
            Core::LogWarning(QStringLiteral("Not enough permissions for directory %1").arg(native));
            lines.append(
                Text(manager, UserVisibleStringsBase::FixedPrereqErrorDescrNoPermission).arg(native));
        }
        if (!RemoveTestFile(probe)) {
            Core::LogWarning(QStringLiteral("Can't remove test file: '%1'.").arg(probe));
        }
    }
    PreRequisiteResult result;
    if (lines.isEmpty()) {
        Core::LogUserInfo(QStringLiteral("PreRequisite for permissions passed"));
    } else {
        const QString title = Text(manager, UserVisibleStringsBase::FixedPrereqErrorBriefNoPermission);
        const QString description = lines.join(QLatin1Char('\n'));
        Core::LogUserInfo(QStringLiteral("PreRequisite for permissions failed"));
        LogTitleAndDescription(title, description);
        result = Failure(id, title, description);
    }
    Core::LogInfo(QStringLiteral("PreRequisite for permissions end [PreRequisitePermission]"));
    return result;
}

} // namespace BramoInstaller::PreRequisiteManager
