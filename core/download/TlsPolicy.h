#pragma once

#include <QStringList>

namespace BramoInstaller::Core::DownloadManager {

/// The process-wide TLS policy: TLS 1.2 or later, no compression, no legacy renegotiation and an
/// allow-list of AEAD ciphers. Installed once as Qt's default configuration, so it holds for every
/// TLS connection the process makes afterwards.
class TlsPolicy
{
public:
    static void ApplyTlsDefaults();
    static bool IsApplied();
    /// The allow-list, strongest first.
    static QStringList AllowedCiphers();
};

} // namespace BramoInstaller::Core::DownloadManager
