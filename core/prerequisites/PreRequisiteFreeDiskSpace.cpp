#include "core/prerequisites/PreRequisiteFreeDiskSpace.h"

#include "core/exception/CoreException.h"
#include "core/exception/IOException.h"
#include "core/log/Log.h"
#include "core/prerequisites/ProbeFile.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/utils/FileCreation.h"
#include "core/utils/FileQueries.h"
#include "core/utils/FormatSize.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QStorageInfo>
#include <QStringList>

namespace BramoInstaller::PreRequisiteManager {

using Core::UserVisibleStringsBase;
using Core::Utils::FormatSize;
using DataModel::PreRequisiteType;

namespace {
struct Volumes
{
    QMap<QString, qint64> bytes;
    QMap<QString, QStringList> paths;
};

// Directories that do not exist yet count on the volume of their deepest existing parent; a path of
// which nothing exists forms a volume of its own, which then cannot be examined.
Volumes GroupByVolume(const QHash<QString, qint64>& directorySizes)
{
    Volumes volumes;
    for (auto it = directorySizes.cbegin(); it != directorySizes.cend(); ++it) {
        const QString existing = Core::Utils::GetFirstExistingPath(it.key());
        QString root = it.key();
        if (!existing.isEmpty()) {
            const QString storageRoot = QStorageInfo(existing).rootPath();
            root = storageRoot.isEmpty() ? existing : storageRoot;
        }
        volumes.bytes[root] += it.value();
        volumes.paths[root].append(existing);
    }
    return volumes;
}

QString FirstWritable(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (!path.isEmpty() && QFileInfo(path).isWritable()) {
            return path;
        }
    }
    return QString();
}

enum class VolumeOutcome
{
    Enough,
    Short,
    NotExamined,
};
} // namespace

PreRequisiteFreeDiskSpace::PreRequisiteFreeDiskSpace(
    const QMap<QString, DataModel::PreRequisiteMessage>& messages,
    const QHash<QString, qint64>& directorySizes)
    : FixedPreRequisite(messages), directorySizes(directorySizes)
{
    SetExecuteAtSequences(
        {DataModel::PreRequisiteSequence::BeforeInstall, DataModel::PreRequisiteSequence::AfterLoading});
    SetType(PreRequisiteType::CriticalRetry);
}

QString PreRequisiteFreeDiskSpace::ComposePreRequisiteId(const DataModel::PreRequisiteSequence&) const
{
    return QStringLiteral("free-disk-space");
}

bool PreRequisiteFreeDiskSpace::ShouldExecute(const Core::InstallMode& mode,
                                              const DataModel::PreRequisiteSequence& sequence) const
{
    return NeedToExecute(mode, sequence) && !directorySizes.isEmpty();
}

PreRequisiteResult PreRequisiteFreeDiskSpace::Check(MetaVariables::MetaVariablesManager& manager,
                                                    const Core::InstallMode&,
                                                    const DataModel::PreRequisiteSequence&, const QString& id)
{
    Core::LogInfo(QStringLiteral("PreRequisite for free disk space begin [PreRequisiteFreeDiskSpace]"));
    const Volumes volumes = GroupByVolume(directorySizes);
    bool anyShort = false;
    bool anyNotExamined = false;
    QStringList lines;
    for (auto it = volumes.bytes.cbegin(); it != volumes.bytes.cend(); ++it) {
        const QString& root = it.key();
        const qint64 required = it.value();
        if (required <= 0) {
            continue;
        }
        const QString requiredText = FormatSize(required);
        VolumeOutcome outcome = VolumeOutcome::Enough;
        try {
            const qint64 available = Core::Utils::GetFreeDiskSpace(root);
            if (available < required) {
                const QString volume = QStorageInfo(root).rootPath();
                const QString availableText = FormatSize(available);
                Core::LogWarning(QStringLiteral("Drive %1 has %2 available. %3 is required")
                                     .arg(volume.isEmpty() ? root : volume, availableText, requiredText));
                lines.append(Text(manager, UserVisibleStringsBase::FixedPrereqErrorDescrNotEnoughSpace)
                                 .arg(QDir::toNativeSeparators(volume), availableText, requiredText));
                outcome = VolumeOutcome::Short;
            } else if (const QString directory = FirstWritable(volumes.paths.value(root));
                       !directory.isEmpty()) {
                const QString probe = TestFilePath(directory);
                if (!Core::Utils::CreateTestFile(probe, required)) {
                    Core::LogWarning(QStringLiteral("Cannot reserve %1 in %2 during free space check.")
                                         .arg(requiredText, root));
                    lines.append(
                        Text(manager, UserVisibleStringsBase::FixedPrereqErrorDescrNotEnoughSpaceQuota)
                            .arg(root, requiredText));
                    outcome = VolumeOutcome::Short;
                }
                if (!RemoveTestFile(probe)) {
                    throw Core::IO::IOException(QStringLiteral("Cannot remove test file '%1'.").arg(probe));
                }
            }
        } catch (const Core::CoreException& error) {
            const QString reason = error.GetMessage();
            Core::LogWarning(
                QStringLiteral(
                    "%1\nPlease make sure that your target directory has at least %2 available for "
                    "installation.")
                    .arg(reason, requiredText));
            lines.append(Text(manager, UserVisibleStringsBase::FixedPrereqErrorDescrFailedCheckEnoughSpace)
                             .arg(reason, requiredText));
            outcome = VolumeOutcome::NotExamined;
        }
        anyShort = anyShort || outcome == VolumeOutcome::Short;
        anyNotExamined = anyNotExamined || outcome == VolumeOutcome::NotExamined;
    }

    PreRequisiteResult result;
    if (!anyShort && !anyNotExamined) {
        Core::LogUserInfo(QStringLiteral("PreRequisite for free disk space passed"));
    } else {
        // A volume that could not be examined lowers the check to a warning only when no other volume
        // is really short: a proven shortage stays critical.
        SetType(anyShort ? PreRequisiteType::CriticalRetry : PreRequisiteType::Warning);
        const QString title =
            Text(manager, anyNotExamined ? UserVisibleStringsBase::FixedPrereqErrorBriefFailedCheckEnoughSpace
                                         : UserVisibleStringsBase::FixedPrereqErrorBriefNotEnoughSpace);
        const QString description = lines.join(QLatin1Char('\n'));
        Core::LogUserInfo(QStringLiteral("PreRequisite for free disk space failed"));
        LogTitleAndDescription(title, description);
        result = Failure(id, title, description);
        SetType(PreRequisiteType::CriticalRetry);
    }
    Core::LogInfo(QStringLiteral("PreRequisite for free disk space end [PreRequisiteFreeDiskSpace]"));
    return result;
}

} // namespace BramoInstaller::PreRequisiteManager
