#pragma once

#include "core/manifest/Payload.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
} // namespace BramoInstaller::MetaVariables

namespace BramoInstaller::Platform {
class CertificateStore;
} // namespace BramoInstaller::Platform

namespace BramoInstaller::Core::Utils {

/// Puts the certificate files that a package ships into the system's certificate stores before the
/// package's own programs run: self-signed certificates into "root", other certificates that may sign
/// certificates into "ca", the rest into "trustedpublisher"; the machine's stores with administrator rights,
/// the user's otherwise. The names may hold "[name]" markers, which manager resolves; manager also gives
/// the payload folder ("Payload"). A certificate is imported only when it is one of payloads and matches
/// its checksum. A certificate is imported at most once per process; knownThumbprints (separated by ";")
/// count as imported already. 0 when every import succeeded or there was nothing to import; otherwise
/// non-zero. Never throws.
int InstallCertificate(const QStringList& certificateFileNames, const QList<DataModel::Payload>& payloads,
                       MetaVariables::MetaVariablesManager* manager, QString knownThumbprints);

/// The same into the given stores.
int InstallCertificate(const QStringList& certificateFileNames, const QList<DataModel::Payload>& payloads,
                       MetaVariables::MetaVariablesManager* manager, QString knownThumbprints,
                       Platform::CertificateStore& store);

} // namespace BramoInstaller::Core::Utils
