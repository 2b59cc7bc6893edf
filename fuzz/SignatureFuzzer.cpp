#include "core/signature/DerFile.h"
#include "core/signature/DetachedSignatureVerification.h"
#include "core/signature/Digest.h"
#include "core/signature/Pkcs7Signature.h"
#include "core/signature/SignClientExceptions.h"
#include "fuzz/support/FuzzEnvironment.h"
#include "fuzz/support/FuzzInput.h"

#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace BramoInstaller;

namespace {

// The signed file of the seed signatures: the corpus was made by signing exactly these bytes with the
// fuzz CA in fuzz/trust, so the checks run down to the chain and the digest comparison.
const QByteArray signedPayload = QByteArrayLiteral("Bramo fuzz payload\n");

QString WriteFile(const QString& name, const QByteArray& bytes)
{
    const QString path = Fuzz::FuzzEnvironment::ScratchFolder() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::abort();
    }
    return path;
}

void ParseInMemory(const uint8_t* data, size_t size)
{
    try {
        SignClient::ReadDerLength(data, static_cast<int>(std::min<size_t>(size, 6)));
    } catch (const SignClient::SignClientError&) {
    }
    SignClient::Pkcs7Signature signature(data, size);
    try {
        const SignClient::DigestType type = signature.GetDigestType();
        if (type == SignClient::DigestType::PeHeaderHash || type == SignClient::DigestType::None) {
            return;
        }
        auto digest = std::make_unique<SignClient::Digest>(type);
        digest->Update(signedPayload.constData(), static_cast<size_t>(signedPayload.size()));
        signature.SetDigest(0, std::move(digest));
    } catch (const SignClient::SignClientError&) {
        return;
    }
    std::string details;
    signature.Verify(true, details);
}

} // namespace

// The detached PKCS#7 signature of a file: the DER header check, the SignedData parse and the verification
// against the digest and the trust roots, from a signature file and from memory.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString payloadPath = [] {
        qputenv("BRAMO_TRUST_DIR", QFile::encodeName(Fuzz::FuzzEnvironment::SourceFolder() + "/trust"));
        return WriteFile(QStringLiteral("payload.txt"), signedPayload);
    }();
    const QString signaturePath = WriteFile(QStringLiteral("payload.txt.sig"), Fuzz::InputBytes(data, size));
    SignClient::VerifyDetachedSignatureFile(payloadPath.toStdString(), signaturePath.toStdString(), true);
    ParseInMemory(data, size);
    return 0;
}
