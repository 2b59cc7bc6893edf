#include "core/log/LogNamingPolicyDirect.h"

namespace BramoInstaller::Core {

std::unique_ptr<ILogNamingPolicy> LogNamingPolicyDirect::Clone() const
{
    return std::make_unique<LogNamingPolicyDirect>();
}

QString LogNamingPolicyDirect::BuildPath(const QString& path) const
{
    return path;
}

} // namespace BramoInstaller::Core
