#pragma once

namespace BramoInstaller::Core::Utils {

/// A description of the operating system that can be read again.
class IOperatingSystemInfo
{
public:
    virtual ~IOperatingSystemInfo() = default;
    virtual void Update() = 0;
};

} // namespace BramoInstaller::Core::Utils
