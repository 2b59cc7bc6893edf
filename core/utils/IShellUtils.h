#pragma once

#include <string>

namespace BramoInstaller::Core::Utils {

/// Runs shell command texts.
class IShellUtils
{
public:
    virtual int ShellCommand(const std::string& command) = 0;
    virtual int ShellCommandStatusOutput(const std::string& command, std::string& output) = 0;
    virtual ~IShellUtils() = default;
};

} // namespace BramoInstaller::Core::Utils
