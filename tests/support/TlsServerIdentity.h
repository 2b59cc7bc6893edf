#pragma once

#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestCertificateAuthority.h"

namespace BramoInstaller::TestSupport {

/// A server certificate for 127.0.0.1 below the authority's intermediate, with the chain and key that a
/// TLS LoopbackHttpServer presents; fails the calling test when openssl cannot make it.
LoopbackHttpServer::TlsIdentity LoopbackTlsIdentity(TestCertificateAuthority& authority);

/// Adds the authority's root to Qt's default TLS configuration, so this process trusts its servers.
void TrustTestRoot(const TestCertificateAuthority& authority);

} // namespace BramoInstaller::TestSupport
