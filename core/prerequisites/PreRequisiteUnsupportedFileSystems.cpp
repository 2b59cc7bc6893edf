/*
 * Looks up the file system of the installation directory in the mount table at BeforeInstall and
 * fails if the manifest forbids it. Check first turns the reported name into the vocabulary of the
 * manifest, then searches the forbidden list. It keeps two forms of the name: one for the messages
 * and one for the lookup.
 */
#include "core/prerequisites/PreRequisiteUnsupportedFileSystems.h"

#include "core/log/Log.h"
#include "core/manifest/FileSystemTypeConversion.h"
#include "core/strings/UserVisibleStringsBase.h"

#include <QRegularExpression>

namespace BramoInstaller::PreRequisiteManager {

using Core::UserVisibleStringsBase;

PreRequisiteUnsupportedFileSystems::PreRequisiteUnsupportedFileSystems(
    const QMap<QString, DataModel::PreRequisiteMessage>& messages, const QString& directory,
    const QList<DataModel::FileSystemType>& fileSystems, const Platform::MountTable& mounts)
    : FixedPreRequisite(messages), fileSystems(fileSystems), directory(directory), mounts(mounts)
{
    SetExecuteAtModes({Core::InstallMode::Install, Core::InstallMode::Modify});
    SetExecuteAtSequences({DataModel::PreRequisiteSequence::BeforeInstall});
    SetType(DataModel::PreRequisiteType::CriticalRetry);
}

QString
PreRequisiteUnsupportedFileSystems::ComposePreRequisiteId(const DataModel::PreRequisiteSequence&) const
{
    QString id = QStringLiteral("unsupported-file-systems");
    // The types follow the order of the list, so the same types in another order give a different
    // id.
    for (DataModel::FileSystemType type : fileSystems) {
        id += QLatin1Char(' ') + DataModel::FileSystemTypeToString(type);
    }
    return id;
}

PreRequisiteResult PreRequisiteUnsupportedFileSystems::Check(MetaVariables::MetaVariablesManager& manager,
                                                             const Core::InstallMode&,
                                                             const DataModel::PreRequisiteSequence&,
                                                             const QString& id)
{
    QString name = mounts.FileSystemType(directory);
    Core::LogInfo(QStringLiteral("File system: %1 ").arg(name));
    static const QRegularExpression notLetter(QStringLiteral("[^A-Za-z]"));
    // Dropping everything but letters lets numbered variants share one key: ext3 and ext4 both
    // become "ext". The copy is needed because remove changes the string in place, and name is
    // still used in the messages.
    QString key = QString(name).remove(notLetter);
    // Linux reports FAT volumes under the names of its drivers, vfat and msdos, so they are mapped
    // by hand.
    if (key == QLatin1String("vfat") || key == QLatin1String("msdos")) {
        name = QStringLiteral("fat32");
        key = QStringLiteral("fat");
    } else if (key == QLatin1String("fuseblk")) {
        // Block devices mounted through FUSE, as ntfs-3g does, report only fuseblk, so every such
        // volume is treated as NTFS.
        name = QStringLiteral("ntfs");
        key = QStringLiteral("ntfs");
    }
    const DataModel::FileSystemType type = DataModel::StringToFileSystemType(key);
    // With no forbidden types nothing is found, and the null result means the prerequisite is met.
    if (!fileSystems.contains(type)) {
        return {};
    }
    Core::LogWarning(QStringLiteral("%1 is not allowed").arg(name));
    const QString description =
        Text(manager, UserVisibleStringsBase::FixedPrereqErrorDescrUnsupportedFileSystems).arg(name);
    const QString title =
        Text(manager, UserVisibleStringsBase::FixedPrereqErrorBriefUnsupportedFileSystems).arg(name);
    return Failure(id, title, description);
}

} // namespace BramoInstaller::PreRequisiteManager
