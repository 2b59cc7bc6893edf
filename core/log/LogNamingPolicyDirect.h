#pragma once

#include "core/log/ILogNamingPolicy.h"

namespace BramoInstaller::Core {

/// The default policy: every log file goes exactly where it was asked to go.
class LogNamingPolicyDirect : public ILogNamingPolicy
{
public:
    std::unique_ptr<ILogNamingPolicy> Clone() const override;
    QString BuildPath(const QString& path) const override;
};

} // namespace BramoInstaller::Core
