#include "core/packagemanager/customaction/ExecutableCustomAction.h"

#include "core/log/Log.h"
#include "core/utils/CustomActionLauncher.h"

namespace BramoInstaller::PackageManagerCommon {

ExecutableCustomAction::ExecutableCustomAction(const QString& id, const QString& fileName,
                                               const QStringList& parameters, const QString& workingDirectory,
                                               bool ignoreFailure, const QString& payloadFolder,
                                               const QList<DataModel::Payload>& payloads)
    : ICustomAction(id, fileName, ignoreFailure, parameters, payloadFolder, payloads),
      workingDirectory(workingDirectory)
{
}

Core::ReturnCode ExecutableCustomAction::Execute()
{
    const QString tag = QStringLiteral("<ExecutableCustomAction>");
    Core::LogInfo(QStringLiteral("%1 The Custom Action '%2' is started").arg(tag, id));
    QString output;
    const Core::ReturnCode launched = Core::Utils::CustomActionLauncher::LaunchExecutable(
        fileName, parameters, workingDirectory, output, payloadFolder, payloads);
    return Finish(tag, launched);
}

} // namespace BramoInstaller::PackageManagerCommon
