#pragma once

#include "core/utils/FileSignature.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TestCertificateAuthority.h"
#include "tests/support/TextFile.h"

#include <QString>

namespace BramoInstaller::TestSupport {

/// Writes "<root>/installer/installer.json", an installer manifest (version 5.1.2) whose caches lie below
/// the root, signed by the authority; answers its path, empty when the signing failed.
inline QString WriteSignedInstallerManifest(const TempSystemRoot& root, TestCertificateAuthority& authority)
{
    const QString path = root.Path("installer/installer.json");
    WriteFile(path, QStringLiteral(R"({"id": "bramo.installer", "version": "5.1.2", "type": "installer",
        "installerCacheLocation": {"perMachine": "%1/machine-cache", "perUser": "%1/user-cache"},
        "downloadCacheLocation": {"perMachine": "%1/machine-downloads", "perUser": "%1/user-downloads"},
        "payloads": [{"fileName": "installer", "size": 10}], "packages": []})")
                        .arg(root.Root())
                        .toUtf8());
    return authority.Sign(path, Core::Utils::GetSignatureFilePath(path)) ? path : QString();
}

} // namespace BramoInstaller::TestSupport
