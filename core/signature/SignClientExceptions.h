#pragma once

#include <stdexcept>
#include <string>

namespace BramoInstaller::SignClient {

/// The signature library's failures. They carry byte strings (UTF-8), not Qt types: what() is the class's
/// prefix, ": " and the detail given when thrown, or the detail alone for the classes without a prefix.
/// The verification entry turns them into a result code and a text; they never leave the library.
class SignClientError : public std::runtime_error
{
protected:
    /// The finished text, built by the most-derived class.
    struct Text
    {
        std::string value;
    };
    explicit SignClientError(Text text) : std::runtime_error(text.value) {}

    static Text Compose(const char* prefix, const std::string& detail)
    {
        return Text{prefix == nullptr ? detail : std::string(prefix) + ": " + detail};
    }
};

#define BRAMO_SIGNCLIENT_EXCEPTION(Name, Base, Prefix)                                                       \
    class Name : public Base                                                                                 \
    {                                                                                                        \
    public:                                                                                                  \
        explicit Name(const std::string& detail) : Base(Compose(Prefix, detail)) {}                          \
        explicit Name(const char* detail) : Name(std::string(detail != nullptr ? detail : "")) {}            \
                                                                                                             \
    protected:                                                                                               \
        explicit Name(Text text) : Base(std::move(text)) {}                                                  \
    };

BRAMO_SIGNCLIENT_EXCEPTION(NotImplementedException, SignClientError, "Not implemented")
BRAMO_SIGNCLIENT_EXCEPTION(FileIoException, SignClientError, "File operation error")
BRAMO_SIGNCLIENT_EXCEPTION(FileNotFoundException, FileIoException, "File not found")
BRAMO_SIGNCLIENT_EXCEPTION(InvalidFileStructureException, FileIoException, "Invalid structure of the file")
BRAMO_SIGNCLIENT_EXCEPTION(NotSupportedFileFormatException, FileIoException, "File format is not supported")
BRAMO_SIGNCLIENT_EXCEPTION(Pkcs7InnerException, SignClientError, "Error during processing PKCS7 structure")
BRAMO_SIGNCLIENT_EXCEPTION(Pkcs7NotSignedException, SignClientError, "PKCS7 object is not signed")
BRAMO_SIGNCLIENT_EXCEPTION(StringConversionException, SignClientError, "String conversion failed")
BRAMO_SIGNCLIENT_EXCEPTION(DigestException, SignClientError, "Digest calculation error")
BRAMO_SIGNCLIENT_EXCEPTION(DigestMismatchException, SignClientError, nullptr)
BRAMO_SIGNCLIENT_EXCEPTION(InternalErrorException, SignClientError, nullptr)
BRAMO_SIGNCLIENT_EXCEPTION(NotSupportedException, SignClientError, nullptr)

#undef BRAMO_SIGNCLIENT_EXCEPTION

} // namespace BramoInstaller::SignClient
