#pragma once

#include <QString>

#include <memory>

namespace BramoInstaller::Core {

/// Decides where a log file lives and how it is named.
class ILogNamingPolicy
{
public:
    virtual ~ILogNamingPolicy() = default;
    /// An exact copy of this policy.
    virtual std::unique_ptr<ILogNamingPolicy> Clone() const = 0;
    /// The path of the log file to use for the given path.
    virtual QString BuildPath(const QString& path) const = 0;
};

} // namespace BramoInstaller::Core
