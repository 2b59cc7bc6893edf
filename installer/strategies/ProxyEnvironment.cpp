#include "installer/strategies/ProxyEnvironment.h"

#include "installer/engine/Proxy.h"

namespace BramoInstaller::InstallClient {

QString ProxyEnvironment::GetHost() const
{
    return proxy && proxy->GetMode() == ProxyConfiguration::CustomProxy ? proxy->GetServer() : QString();
}

QProcessEnvironment ProxyEnvironment::GetProcessEnvironment() const
{
    return proxy ? proxy->GetEnvironment() : QProcessEnvironment::systemEnvironment();
}

} // namespace BramoInstaller::InstallClient
