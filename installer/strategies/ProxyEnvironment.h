#pragma once

#include "installer/operations/IProxyEnvironment.h"

namespace BramoInstaller::InstallClient {

class Proxy;

/// The engine's proxy settings as the package operations read them, at the moment they start Mervik.
class ProxyEnvironment : public Operations::IProxyEnvironment
{
public:
    /// Not owned; may be null (no proxy).
    explicit ProxyEnvironment(const Proxy* proxy = nullptr) : proxy(proxy) {}
    void SetProxy(const Proxy* value) { proxy = value; }

    QString GetHost() const override;
    QProcessEnvironment GetProcessEnvironment() const override;

private:
    const Proxy* proxy;
};

} // namespace BramoInstaller::InstallClient
