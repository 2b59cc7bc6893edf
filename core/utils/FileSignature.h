#pragma once

#include <QByteArray>
#include <QString>

namespace BramoInstaller::Core::Utils {

/// Bits of the status word the signature checks fill in.
enum FileSignatureStatus : int
{
    /// Set once the check has run.
    SignatureCheckRan = 0x01,
    FileExists = 0x04,
    SignatureFileExists = 0x08,
    SignatureVerified = 0x10,
    SignatureCheckPassed = 0x20,
};

/// The detached signature's path: the file's path followed by ".sig"; empty for an empty path.
QString GetSignatureFilePath(const QString& file);

/// Checks the file against its detached signature GetSignatureFilePath(file). This is the one call every
/// engine makes before it trusts a manifest or an executable. Never throws; every outcome is logged.
/// When status is not null it receives the FileSignatureStatus bits (0x3D for a good signature).
bool VerifyFileSignature(const QString& file, int* status = nullptr);

/// As VerifyFileSignature, with the signature file named by the caller.
bool VerifyDetachedSignature(const QString& file, const QString& signatureFile, int* status = nullptr);

/// Runs the verification, chain check included, and logs its outcome. Both files are expected to exist.
bool RunSignatureVerification(const QString& file, const QString& signatureFile);

/// RunSignatureVerification for the file's bytes and its signature's bytes already read (file names them
/// in the log), so the bytes checked are exactly the bytes the caller goes on to use.
bool RunSignatureVerificationOfData(const QString& file, const QByteArray& data, const QByteArray& signature);

} // namespace BramoInstaller::Core::Utils
