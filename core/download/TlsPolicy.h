#pragma once

#include <QList>
#include <QStringList>

class QSslCertificate;

namespace BramoInstaller::Core::DownloadManager {

/// The process-wide TLS policy: TLS 1.2 or later, no compression, no legacy renegotiation and an
/// allow-list of AEAD ciphers; servers are trusted when they chain to the system's roots or to a root of
/// the trust folder (the one detached signatures chain to). Installed once as Qt's default configuration,
/// so it holds for every TLS connection the process makes afterwards. The roots of the trust folder join
/// the system's when the first request that may open a TLS connection is made.
class TlsPolicy
{
public:
    static void ApplyTlsDefaults();
    /// Adds the trust folder's roots to the system's in the default configuration, once per process;
    /// called before the first request that may open a TLS connection.
    static void AddTrustFolderRoots();
    /// Starts the TLS library without its clean-up at process exit. That clean-up frees the per-thread
    /// state of every thread, and Qt's network threads that are still ending at that moment free theirs
    /// again (a double free at shutdown); without it each thread frees its own. Runs before main in
    /// every program that links the download services; later calls do nothing.
    static void InitializeTlsLibrary();
    static bool IsApplied();
    /// The allow-list, strongest first.
    static QStringList AllowedCiphers();
    /// The PEM certificates (".pem", ".crt") of the trust folder as the settings name it now.
    static QList<QSslCertificate> TrustFolderRoots();
};

} // namespace BramoInstaller::Core::DownloadManager
