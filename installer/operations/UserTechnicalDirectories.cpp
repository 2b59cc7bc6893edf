#include "installer/operations/UserTechnicalDirectories.h"

#include "core/constants/NameConstants.h"
#include "core/log/Log.h"
#include "core/utils/PathUtils.h"

#include <QDir>
#include <QStandardPaths>

namespace BramoInstaller::InstallClient {

QStringList UserTechnicalDirectories::Folders()
{
    QStringList folders;
    for (const auto base : {QStandardPaths::GenericDataLocation, QStandardPaths::GenericConfigLocation}) {
        const QString folder = QStandardPaths::writableLocation(base);
        if (!folder.isEmpty()) {
            folders.append(QDir::toNativeSeparators(
                Core::Utils::CombinePaths(folder, Core::Constants::MakerFolderNameLower)));
        }
    }
    return folders;
}

void UserTechnicalDirectories::RemoveEmpty()
{
    for (const QString& folder : Folders()) {
        // rmdir removes an empty folder only.
        if (QDir(folder).exists() && QDir().rmdir(folder)) {
            Core::LogInfo(QStringLiteral("RemoveEmpty: '%1' technical directory is removed").arg(folder));
        }
    }
}

void UserTechnicalDirectories::CreateDirsAndChangeTheOwner()
{
    Core::LogInfo(QStringLiteral("CreateDirsAndChangeTheOwner: started"));
    for (const QString& directory : directories) {
        Core::LogInfo(QStringLiteral("CreateDirsAndChangeTheOwner: processing '%1' technical directory")
                          .arg(directory));
        if (QDir(directory).exists()) {
            continue;
        }
        if (QDir().mkpath(directory)) {
            created.append(directory);
        } else {
            Core::LogError(
                QStringLiteral("CreateDirsAndChangeTheOwner: unable to create '%1' technical directory")
                    .arg(directory));
        }
    }
    Core::LogInfo(QStringLiteral("CreateDirsAndChangeTheOwner: finished"));
}

} // namespace BramoInstaller::InstallClient
