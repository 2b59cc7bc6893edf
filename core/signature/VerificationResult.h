#pragma once

namespace BramoInstaller::SignClient {

/// What the verification of one signature found.
enum class VerificationResult : int
{
    NotSigned = 0,
    Signed = 1,
    /// The signature data is not a usable signature.
    InvalidSignature = 2,
    /// Digest mismatch, invalid RSA signature, or a signer the trust settings do not accept.
    InvalidHash = 3,
    InvalidStructure = 4,
    /// Any other failure: files, format, parsing, digests.
    Error = 5,
};

} // namespace BramoInstaller::SignClient
