#include "core/utils/InstallCertificate.h"

#include "core/constants/NameConstants.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/platform/CertificateFile.h"
#include "core/platform/CertificateStore.h"
#include "core/platform/Role.h"
#include "core/utils/FileChecksum.h"

#include <QFileInfo>

#include <map>

namespace BramoInstaller::Core::Utils {

namespace {

using Platform::CertificateFile;
using Platform::CertificateStore;

struct PendingInstallation
{
    QString storeName;
    QString path;
    QByteArray der;
};

// Thumbprints imported by this process or declared known by a caller; they live as long as the process.
QStringList& InstalledThumbprints()
{
    static QStringList thumbprints;
    return thumbprints;
}

QString ResolvePath(const QString& name, MetaVariables::MetaVariablesManager* manager, bool& ok)
{
    ok = manager != nullptr;
    return ok ? manager->ResolveAllNames(name, ok) : name;
}

// The store of one certificate, or empty after a warning when the file holds none to import.
QString ChooseStore(const QString& path, const CertificateFile::Entry& certificate)
{
    if (certificate.selfSigned) {
        LogInfo(QStringLiteral("InstallCertificate: %1 certificate will be installed in the Trusted Root "
                               "Certification Authority store.")
                    .arg(path));
        return QStringLiteral("root");
    }
    if (certificate.canSignCertificates) {
        LogInfo(QStringLiteral("InstallCertificate: %1 certificate will be installed in the Intermediate "
                               "Certification Authorities store.")
                    .arg(path));
        return QStringLiteral("ca");
    }
    LogInfo(QStringLiteral(
                "InstallCertificate: %1 certificate will be installed in the Trusted Publishers store.")
                .arg(path));
    return QStringLiteral("trustedpublisher");
}

void CollectCertificate(const QString& name, MetaVariables::MetaVariablesManager* manager,
                        std::map<QString, PendingInstallation>& pending)
{
    bool ok = false;
    const QString path = ResolvePath(name, manager, ok);
    if (!ok || !QFileInfo(path).isFile()) {
        LogWarning(
            QStringLiteral("InstallCertificate: certificateFileName path %1 does not exist.").arg(path));
        return;
    }
    const CertificateFile file = CertificateFile::Read(path);
    const QList<CertificateFile::Entry> certificates = file.GetCertificates();
    if (file.GetFormat() == CertificateFile::Format::Pem && certificates.size() > 1) {
        LogWarning(QStringLiteral("InstallCertificate: skip %1 certificate in Pem format as it contains more "
                                  "than one certificate.")
                       .arg(path));
        return;
    }
    if (certificates.isEmpty()) {
        LogWarning(QStringLiteral("InstallCertificate: %1 certificate format not recognized.").arg(path));
        return;
    }
    const CertificateFile::Entry& certificate = certificates.first();
    if (InstalledThumbprints().contains(certificate.thumbprint) ||
        pending.count(certificate.thumbprint) != 0) {
        LogInfo(
            QStringLiteral("InstallCertificate: certificate (thumbprint: %1) was already installed - skip "
                           "installation.")
                .arg(certificate.thumbprint));
        return;
    }
    pending[certificate.thumbprint] =
        PendingInstallation{ChooseStore(path, certificate), path, certificate.der};
}

// 0 when the certificate went into its store; a certificate that does not verify is never imported.
int Import(const QString& thumbprint, const PendingInstallation& installation, const QString& payloadFolder,
           const QList<DataModel::Payload>& payloads, CertificateStore& store)
{
    if (!VerifyPayloadFile(payloadFolder, payloads, installation.path) ||
        CertificateFile::Read(installation.path).GetCertificates().value(0).thumbprint != thumbprint) {
        LogWarning(
            QStringLiteral("InstallCertificate: certificate file is missing or corrupted.\nFailed to "
                           "validate integrity of certificate file %1, checksum is incorrect or file is "
                           "missing, skip certificate installation.")
                .arg(installation.path));
        return 1;
    }
    const auto scope =
        Platform::Role::IsAdministrator() ? CertificateStore::Scope::Machine : CertificateStore::Scope::User;
    QString error;
    if (!store.Import(scope, installation.storeName, installation.der, error)) {
        LogWarning(QStringLiteral("InstallCertificate: failed install %1 certificate\nCommand is output: %2.")
                       .arg(installation.path, error));
        return 1;
    }
    InstalledThumbprints().append(thumbprint);
    LogInfo(QStringLiteral("InstallCertificate: certificate %1 was successfully installed.")
                .arg(installation.path));
    return 0;
}

} // namespace

int InstallCertificate(const QStringList& certificateFileNames, const QList<DataModel::Payload>& payloads,
                       MetaVariables::MetaVariablesManager* manager, QString knownThumbprints)
{
    CertificateStore store;
    return InstallCertificate(certificateFileNames, payloads, manager, std::move(knownThumbprints), store);
}

int InstallCertificate(const QStringList& certificateFileNames, const QList<DataModel::Payload>& payloads,
                       MetaVariables::MetaVariablesManager* manager, QString knownThumbprints,
                       Platform::CertificateStore& store)
{
    if (!knownThumbprints.isEmpty()) {
        InstalledThumbprints().append(knownThumbprints.split(QLatin1Char(';')));
        InstalledThumbprints().removeDuplicates();
    }
    std::map<QString, PendingInstallation> pending;
    for (const QString& name : certificateFileNames) {
        CollectCertificate(name, manager, pending);
    }
    if (pending.empty()) {
        LogWarning(QStringLiteral("InstallCertificate: no certificates found to install."));
        return 0;
    }
    const QString payloadFolder =
        manager != nullptr ? manager->GetValue(Constants::Payload, false).toString() : QString();
    int result = 0;
    for (const auto& [thumbprint, installation] : pending) {
        result |= Import(thumbprint, installation, payloadFolder, payloads, store);
    }
    return result;
}

} // namespace BramoInstaller::Core::Utils
