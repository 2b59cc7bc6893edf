#pragma once

#include <string>
#include <string_view>

namespace BramoInstaller::SignClient {

/// The outcome of one detached-signature check: code 0 signed, 1 not signed, 2 invalid signature,
/// 3 invalid hash (digest mismatch, bad RSA signature, untrusted or refused signer), 4 invalid structure,
/// 5 error; and a text that says what was found, for the log.
struct DetachedSignatureReport
{
    int code = 5;
    std::string text;
};

/// Verifies the file (UTF-8 path) against the detached PKCS#7 signature file, checking the certificate
/// chain against the trust roots when checkChain is true. Never throws; safe from several threads.
DetachedSignatureReport VerifyDetachedSignatureFile(const std::string& file, const std::string& signature,
                                                    bool checkChain);

/// VerifyDetachedSignatureFile for a file's bytes and its signature file's bytes already read; name stands
/// for the file in the report.
DetachedSignatureReport VerifyDetachedSignatureData(const std::string& name, std::string_view data,
                                                    std::string_view signature, bool checkChain);

} // namespace BramoInstaller::SignClient
