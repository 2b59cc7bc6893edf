/*
 * Wraps LinuxDetachedSigner so that callers get a code and a text instead of exceptions. Both
 * entry points obtain a VerificationResult and let Describe phrase it; what is thrown on the way
 * ends as code 5. They share no state, as the signer and the details are local to a call.
 */
#include "core/signature/DetachedSignatureVerification.h"

#include "core/signature/LinuxDetachedSigner.h"

#include <exception>

namespace BramoInstaller::SignClient {

namespace {

// Codes are written out case by case rather than cast from the enum, so they do not depend on the
// order of its values. The details go only into the texts of failed checks.
DetachedSignatureReport Describe(VerificationResult result, const std::string& file,
                                 const std::string& details)
{
    switch (result) {
    case VerificationResult::NotSigned:
        return {1, file + " is not signed."};
    case VerificationResult::Signed:
        return {0, file + " is signed."};
    case VerificationResult::InvalidSignature:
        return {2, file + " has invalid signature. " + details};
    case VerificationResult::InvalidHash:
        return {3, file + " has invalid hash. " + details};
    case VerificationResult::InvalidStructure:
        return {4, file + " has invalid structure. " + details};
    case VerificationResult::Error:
        return {5, "Internal error occured while verifying " + file + ". " + details};
    }
    // Reached only by a value outside the listed cases. Leaving out a default label lets the
    // compiler warn when a new enumerator has no case.
    return {5, "Logic error occured while verifying " + file + ". " + details};
}

} // namespace

DetachedSignatureReport VerifyDetachedSignatureFile(const std::string& file, const std::string& signature,
                                                    bool checkChain)
{
    try {
        // The constructor already opens the data file and throws when it cannot, so it has to stay
        // inside the try.
        LinuxDetachedSigner signer(file, signature);
        std::string details;
        const VerificationResult result = signer.Verify(checkChain, details);
        return Describe(result, file, details);
    } catch (const std::exception& e) {
        std::string text = "Could not verify" + file;
        if (!signature.empty()) {
            text += " with signature " + signature;
        }
        return {5, text + ": " + e.what()};
    } catch (...) {
        return {5, "Could not verify" + file};
    }
}

DetachedSignatureReport VerifyDetachedSignatureData(const std::string& name, std::string_view data,
                                                    std::string_view signature, bool checkChain)
{
    try {
        std::string details;
        // The sizes travel with the pointers, so zero bytes within the binary data do not cut it
        // short.
        const VerificationResult result = LinuxDetachedSigner::VerifyData(
            reinterpret_cast<const unsigned char*>(data.data()), data.size(),
            reinterpret_cast<const unsigned char*>(signature.data()), signature.size(), checkChain, details);
        return Describe(result, name, details);
    } catch (...) {
        return {5, "Could not verify" + name};
    }
}

} // namespace BramoInstaller::SignClient
