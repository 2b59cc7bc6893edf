#pragma once

#include "core/utils/IShellUtils.h"

namespace BramoInstaller::Core::Utils {

/// The shell-command service. Nothing is run: the system starts programs only with argument lists
/// (RunProcess), so a command text never reaches a shell. Both operations log and return 0.
class ShellUtils : public IShellUtils
{
public:
    int ShellCommand(const std::string& command) override;
    int ShellCommandStatusOutput(const std::string& command, std::string& output) override;
};

} // namespace BramoInstaller::Core::Utils
