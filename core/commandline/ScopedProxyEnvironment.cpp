/*
 * The initializer list records the variable before the constructor body overwrites it, and the
 * destructor replays that record, so nested objects must end in reverse order.
 */
#include "core/commandline/ScopedProxyEnvironment.h"

#include "core/commandline/CommandLineParserBase.h"

namespace BramoInstaller::Core::CommandLine {

ScopedProxyEnvironment::ScopedProxyEnvironment(const QString& proxy)
    : name(CommandLineParserBase::ProxyEnvironmentVariable.toLatin1()),
      hadValue(qEnvironmentVariableIsSet(name.constData())), previous(qgetenv(name.constData()))
{
    if (!proxy.isEmpty()) {
        qputenv(name.constData(), proxy.toUtf8());
    }
}

ScopedProxyEnvironment::~ScopedProxyEnvironment()
{
    // qgetenv gives an empty array for an unset and for an empty variable alike; only the flag
    // tells them apart.
    if (hadValue) {
        qputenv(name.constData(), previous);
    } else {
        qunsetenv(name.constData());
    }
}

} // namespace BramoInstaller::Core::CommandLine
