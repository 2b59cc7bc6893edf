#include "installer/operations/UserTechnicalDirectories.h"

#include "core/log/Log.h"

#include <QDir>

namespace BramoInstaller::InstallClient {

void UserTechnicalDirectories::CreateDirsAndChangeTheOwner()
{
    Core::LogInfo(QStringLiteral("CreateDirsAndChangeTheOwner: started"));
    for (const QString& directory : directories) {
        Core::LogInfo(QStringLiteral("CreateDirsAndChangeTheOwner: processing '%1' technical directory")
                          .arg(directory));
        if (QDir(directory).exists()) {
            continue;
        }
        if (QDir().mkdir(directory)) {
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
