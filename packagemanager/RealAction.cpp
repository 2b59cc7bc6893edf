#include "packagemanager/RealAction.h"

namespace BramoInstaller::PackageManager {

QString RealActionName(RealAction action)
{
    switch (action) {
    case RealAction::None:
        return QStringLiteral("RealAction::None");
    case RealAction::Install:
        return QStringLiteral("RealAction::Install");
    case RealAction::Repair:
        return QStringLiteral("RealAction::Repair");
    case RealAction::Remove:
        return QStringLiteral("RealAction::Remove");
    case RealAction::RegisterOnly:
        return QStringLiteral("RealAction::RegisterOnly");
    case RealAction::UnRegisterOnly:
        return QStringLiteral("RealAction::UnRegisterOnly");
    case RealAction::CompleteSession:
        return QStringLiteral("RealAction::CompleteSession");
    }
    return QStringLiteral("RealAction::Unknown");
}

} // namespace BramoInstaller::PackageManager
