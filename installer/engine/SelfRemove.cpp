#include "installer/engine/SelfRemove.h"

#include "core/log/Log.h"

#include <QFileInfo>

namespace BramoInstaller::InstallClient {

SelfRemove::SelfRemove()
{
    const QString logFile = Core::Log::GetLogFilePath(false);
    if (!logFile.isEmpty()) {
        logFolder = QFileInfo(logFile).absolutePath();
    }
    commandLine.SetSelfRemove();
    if (!logFolder.isEmpty()) {
        commandLine.SetLogDir(logFolder);
    }
}

void SelfRemove::AddItem(const QString& name, const QString& path)
{
    items.insert(name, path);
    Core::LogInfo(QStringLiteral("<SelfRemove> Add '%1': '%2' for removal.").arg(name, path));
}

} // namespace BramoInstaller::InstallClient
