#pragma once

namespace BramoInstaller::Core::DownloadManager {

/// True when BRAMO_SUPPRESS_INTERNET_CONNECTION is exactly "1" or "true" in any letter case; read anew on
/// every call, so a change of the variable reaches every later caller.
bool IsInternetConnectionSuppressed();

} // namespace BramoInstaller::Core::DownloadManager
