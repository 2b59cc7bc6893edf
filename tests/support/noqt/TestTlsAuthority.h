#pragma once

#include "tests/support/noqt/LoopbackHttpServer.h"

#include <string>
#include <vector>

namespace BramoInstaller::TestSupport::NoQt {

/// A certificate authority for TLS servers, made for one test run with the openssl command-line tool in a
/// folder the caller owns: a self-signed root, an intermediate below it and a server certificate for
/// 127.0.0.1 below the intermediate, all RSA and PEM. Check IsValid().
class TestTlsAuthority
{
public:
    explicit TestTlsAuthority(const std::string& folder, const std::string& name = "Bramo Test");

    bool IsValid() const { return valid; }
    /// What the last failing openssl call printed.
    const std::string& Error() const { return error; }

    std::string RootCertificatePath() const { return folder + "/root.pem"; }
    /// The server certificate with the intermediate after it, and its key, as a server presents them.
    LoopbackHttpServer::TlsIdentity ServerIdentity() const;

private:
    bool RunOpenSsl(const std::vector<std::string>& arguments);
    bool CreateCertificate(const std::string& certificate, const std::string& subject,
                           const std::string& issuer, const std::string& extensions, int serial);

    std::string folder;
    std::string error;
    bool valid = false;
};

} // namespace BramoInstaller::TestSupport::NoQt
