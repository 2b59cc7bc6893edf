#pragma once

#include "core/signature/LocalFile.h"
#include "core/signature/VerificationResult.h"

#include <cstddef>
#include <string>

namespace BramoInstaller::SignClient {

/// Verifies a data file against its detached signature file (DER-encoded PKCS#7 SignedData without
/// content). The data file is opened on construction, which throws FileIoException or
/// FileNotFoundException when it cannot be.
class LinuxDetachedSigner
{
public:
    LinuxDetachedSigner(const std::string& dataPath, const std::string& signaturePath);
    virtual ~LinuxDetachedSigner();
    LinuxDetachedSigner(const LinuxDetachedSigner&) = delete;
    LinuxDetachedSigner& operator=(const LinuxDetachedSigner&) = delete;

    /// Hashes the data file with the algorithm the signature names and verifies the signature, with the
    /// chain check when asked. Never throws: the reason of a failure goes to details.
    virtual VerificationResult Verify(bool checkChain, std::string& details);

    const std::string& GetSignaturePath() const { return signaturePath; }

    /// Verify for bytes already in memory: the data and the signature file's content, with the same
    /// checks, results and details, and no file read or written.
    static VerificationResult VerifyData(const unsigned char* data, size_t size,
                                         const unsigned char* signature, size_t signatureSize,
                                         bool checkChain, std::string& details);

private:
    VerificationResult VerifyOrThrow(bool checkChain, std::string& details);

    LocalFile dataFile;
    std::string signaturePath;
};

} // namespace BramoInstaller::SignClient
