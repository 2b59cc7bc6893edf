#include "core/packagemanager/customaction/ICustomAction.h"

#include "core/log/Log.h"

namespace BramoInstaller::PackageManagerCommon {

Core::ReturnCode ICustomAction::Finish(const QString& tag, Core::ReturnCode launched) const
{
    if (launched == Core::ReturnCode::Success) {
        Core::LogWarning(QStringLiteral("%1 The Custom Action '%2' completed correctly").arg(tag, id));
        return Core::ReturnCode::Success;
    }
    Core::LogWarning(QStringLiteral("%1 The Custom Action '%2' completed incorrectly").arg(tag, id));
    return ignoreFailure ? Core::ReturnCode::Success : launched;
}

} // namespace BramoInstaller::PackageManagerCommon
