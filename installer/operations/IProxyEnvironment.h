#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace BramoInstaller::InstallClient::Operations {

/// What a package operation needs of the engine's proxy settings: whether a proxy host is set, and the
/// environment that child processes receive with it (the system environment plus http_proxy and
/// https_proxy). Credentials travel only in that environment, never on a command line.
class IProxyEnvironment
{
public:
    virtual ~IProxyEnvironment() = default;

    virtual QString GetHost() const = 0;
    virtual QProcessEnvironment GetProcessEnvironment() const = 0;
};

} // namespace BramoInstaller::InstallClient::Operations
