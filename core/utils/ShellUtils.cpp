#include "core/utils/ShellUtils.h"

#include "core/log/Log.h"

namespace BramoInstaller::Core::Utils {

int ShellUtils::ShellCommand(const std::string& command)
{
    Log::Instance().WriteFormatted(LogLevel::Debug, false, QStringLiteral("ShellCommand: started for {}"),
                                   command);
    return 0;
}

int ShellUtils::ShellCommandStatusOutput(const std::string& command, std::string&)
{
    Log::Instance().WriteFormatted(LogLevel::Debug, false,
                                   QStringLiteral("ShellCommandStatusOutput: started for {}"), command);
    return 0;
}

} // namespace BramoInstaller::Core::Utils
