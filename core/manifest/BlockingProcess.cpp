#include "core/manifest/BlockingProcess.h"

#include "core/log/Log.h"

namespace BramoInstaller::DataModel {

QList<Core::InstallMode> BlockingProcess::GetExecuteAtModes() const
{
    using Core::InstallMode;
    if (executeAtModes.isEmpty()) {
        return {InstallMode::Install, InstallMode::Modify, InstallMode::Repair, InstallMode::Remove};
    }
    return executeAtModes;
}

void BlockingProcess::PushBackExecuteAtMode(Core::InstallMode mode)
{
    if (executeAtModes.contains(mode)) {
        Core::LogWarning(
            QStringLiteral("<BlockingProcess::PushBackExecuteAtMode>. BlockingProcess with name [%1] "
                           "already has InstallMode [%2]")
                .arg(name, QString::number(static_cast<int>(mode))));
        return;
    }
    executeAtModes.append(mode);
}

} // namespace BramoInstaller::DataModel
