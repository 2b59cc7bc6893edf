#pragma once

#include "core/signature/OpenSslHandles.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BramoInstaller::SignClient {

/// The roots that detached signatures must chain to and the optional list of accepted signers, read from
/// the trust folder: every PEM certificate (".pem" or ".crt") in <root>/etc/bramo/trust/, where <root> is
/// BRAMO_SYSTEM_ROOT (default "/"), or in BRAMO_TRUST_DIR when that is set. No root is built in and no
/// system location is consulted, so a missing or empty folder trusts nothing.
///
/// The file "signers" beside the roots, when it exists, lists the accepted signer certificates, one a
/// line: a substring of the subject's distinguished name in one of the forms OpenSSL prints ("CN=Name,O=Org",
/// its reverse RFC 2253 order "O=Org,CN=Name", or "CN = Name, O = Org"), or the SHA-256 of the certificate's
/// SubjectPublicKeyInfo in hexadecimal (colons allowed). Blank lines and lines starting with '#' are ignored.
/// A present list that matches nothing refuses the signer.
class TrustStore
{
public:
    /// The store for the trust folder as the settings name it now. Built once per folder content and
    /// shared; safe to call from several threads. Throws Pkcs7InnerException for an unreadable root.
    static std::shared_ptr<const TrustStore> Current();

    /// The folder the settings name.
    static std::string GetTrustDirectory();

    /// Shared, read-only; X509_STORE locks itself for concurrent chain checks.
    X509_STORE* GetStore() const { return store.get(); }
    bool HasSignersList() const { return signers.has_value(); }
    /// True when there is no signers list or the certificate matches one of its lines.
    bool IsAcceptedSigner(X509* certificate) const;

    /// The subject as "CN=Name,O=Org".
    static std::string SubjectText(X509* certificate);

private:
    TrustStore() = default;
    void LoadRoots(const std::vector<std::string>& files);
    void LoadSigners(const std::string& path);

    X509StorePtr store;
    std::optional<std::vector<std::string>> signers;
};

} // namespace BramoInstaller::SignClient
