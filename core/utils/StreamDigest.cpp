#include "core/utils/StreamDigest.h"

#include "core/exception/CoreException.h"

#include <openssl/evp.h>

namespace BramoInstaller::Core::Utils {

namespace {

const EVP_MD* ToOpenSslDigest(ChecksumAlgorithm algorithm)
{
    switch (algorithm) {
    case ChecksumAlgorithm::sha256:
        return EVP_sha256();
    case ChecksumAlgorithm::sha384:
        return EVP_sha384();
    case ChecksumAlgorithm::sha512:
        return EVP_sha512();
    }
    return nullptr;
}

[[noreturn]] void Fail()
{
    throw CoreException(QStringLiteral("Unknown hash calculation error."));
}

} // namespace

void StreamDigest::ContextDeleter::operator()(evp_md_ctx_st* context) const
{
    EVP_MD_CTX_free(context);
}

StreamDigest::StreamDigest(ChecksumAlgorithm algorithm) : algorithm(algorithm), context(EVP_MD_CTX_new())
{
    Reset();
}

StreamDigest::~StreamDigest() = default;

void StreamDigest::Reset()
{
    const EVP_MD* digest = ToOpenSslDigest(algorithm);
    if (digest == nullptr || !context || EVP_DigestInit_ex(context.get(), digest, nullptr) != 1) {
        Fail();
    }
}

void StreamDigest::Add(const char* data, qint64 size)
{
    if (size < 0 || EVP_DigestUpdate(context.get(), data, static_cast<size_t>(size)) != 1) {
        Fail();
    }
}

QString StreamDigest::Result()
{
    unsigned char result[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), result, &length) != 1) {
        Fail();
    }
    Reset();
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(result), static_cast<int>(length)).toHex());
}

} // namespace BramoInstaller::Core::Utils
