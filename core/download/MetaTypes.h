#pragma once

namespace BramoInstaller::Core::DownloadManager {

/// Registers the download records under the names queued signals use; safe to call from any thread,
/// repeatedly. Every entry point of the download services calls it, so no start-up code is relied on.
void RegisterDownloadMetaTypes();

} // namespace BramoInstaller::Core::DownloadManager
