#pragma once

#include "tests/support/TestCertificateAuthority.h"

#include <QString>
#include <QTemporaryDir>

namespace BramoInstaller::TestSupport {

/// Two unrelated test authorities in a temporary folder of their own: one a test trusts and a "Stranger"
/// it does not. Making them takes a second or two, so suites make one pair in SetUpTestSuite and share it.
class AuthorityPair
{
public:
    AuthorityPair();

    bool IsValid() const { return trusted.IsValid() && untrusted.IsValid(); }
    QString GetError() const { return trusted.GetError() + untrusted.GetError(); }

    TestCertificateAuthority& Trusted() { return trusted; }
    TestCertificateAuthority& Untrusted() { return untrusted; }

private:
    QTemporaryDir folder;
    TestCertificateAuthority trusted;
    TestCertificateAuthority untrusted;
};

} // namespace BramoInstaller::TestSupport
