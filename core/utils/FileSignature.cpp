#include "core/utils/FileSignature.h"

#include "core/log/Log.h"
#include "core/signature/DetachedSignatureVerification.h"
#include "core/utils/PathUtils.h"

#include <QFileInfo>

namespace BramoInstaller::Core::Utils {

QString GetSignatureFilePath(const QString& file)
{
    return file.isEmpty() ? QString() : file + QStringLiteral(".sig");
}

bool VerifyFileSignature(const QString& file, int* status)
{
    return VerifyDetachedSignature(file, GetSignatureFilePath(file), status);
}

bool VerifyDetachedSignature(const QString& file, const QString& signatureFile, int* status)
{
    if (status != nullptr) {
        *status = 0;
    }
    const bool fileExists = QFileInfo::exists(file);
    const bool signatureExists = QFileInfo::exists(signatureFile);
    int flags =
        SignatureCheckRan | (fileExists ? FileExists : 0) | (signatureExists ? SignatureFileExists : 0);
    bool result = false;
    if (!fileExists) {
        LogWarning(QStringLiteral("File '%1' does not exist.").arg(file));
    } else if (!signatureExists) {
        LogError(QStringLiteral("Signature file '%1' does not exist").arg(signatureFile));
    } else {
        result = RunSignatureVerification(file, signatureFile);
        if (result) {
            flags |= SignatureVerified;
        }
    }
    if (status != nullptr) {
        *status = flags | (result ? SignatureCheckPassed : 0);
    }
    return result;
}

namespace {

bool LogOutcome(const QString& file, const SignClient::DetachedSignatureReport& report)
{
    switch (report.code) {
    case 0:
        LogInfo(QStringLiteral("Signature for '%1' is valid.").arg(file));
        return true;
    case 2:
        LogWarning(QStringLiteral("Invalid signature for file '%1'.").arg(file));
        return false;
    default:
        LogError(QStringLiteral(
                     "Signature verification for file '%1' failed  with code %2. Details provided: '%3'")
                     .arg(file, QString::number(report.code), QString::fromStdString(report.text)));
        return false;
    }
}

} // namespace

bool RunSignatureVerification(const QString& file, const QString& signatureFile)
{
    return LogOutcome(file,
                      SignClient::VerifyDetachedSignatureFile(ToLongPath(file).toStdString(),
                                                              ToLongPath(signatureFile).toStdString(), true));
}

bool RunSignatureVerificationOfData(const QString& file, const QByteArray& data, const QByteArray& signature)
{
    return LogOutcome(file, SignClient::VerifyDetachedSignatureData(
                                file.toStdString(), std::string_view(data.constData(), size_t(data.size())),
                                std::string_view(signature.constData(), size_t(signature.size())), true));
}

} // namespace BramoInstaller::Core::Utils
