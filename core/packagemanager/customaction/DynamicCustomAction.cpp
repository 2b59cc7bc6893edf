#include "core/packagemanager/customaction/DynamicCustomAction.h"

#include "core/log/Log.h"
#include "core/utils/CustomActionLauncher.h"

namespace BramoInstaller::PackageManagerCommon {

DynamicCustomAction::DynamicCustomAction(const QString& id, const QString& fileName,
                                         const QString& functionName, const QStringList& parameters,
                                         bool ignoreFailure, const QString& payloadFolder,
                                         const QList<DataModel::Payload>& payloads)
    : ICustomAction(id, fileName, ignoreFailure, parameters, payloadFolder, payloads),
      functionName(functionName)
{
}

Core::ReturnCode DynamicCustomAction::Execute()
{
    const QString tag = QStringLiteral("<DynamicCustomAction>");
    Core::LogInfo(QStringLiteral("%1 The Custom Action '%2' is started").arg(tag, id));
    const Core::ReturnCode launched = Core::Utils::CustomActionLauncher::LaunchDynamicLibrary(
        fileName, functionName, parameters, payloadFolder, payloads);
    return Finish(tag, launched);
}

} // namespace BramoInstaller::PackageManagerCommon
