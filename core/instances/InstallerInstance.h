#pragma once

#include "core/instances/BaseInstance.h"
#include "core/instances/IInstallerCacheFolders.h"

#include <QDir>

namespace BramoInstaller::Core::Utils {

/// The installer's view of an instance. The folders set are the default instance's; a named instance
/// keeps its installer cache in "<installer cache>/instances/<id>" and shares the download cache.
class InstallerInstance : public BaseInstance, public IInstallerCacheFolders
{
public:
    explicit InstallerInstance(const QString& instanceId);

    void SetInstallerCacheFolder(const QDir& folder) { installerCacheFolder = folder; }
    /// Sets the download cache folder.
    void SetInstanceCacheFolder(const QDir& folder) { downloadCacheFolder = folder; }

    /// Empty for an id that IsUsableId refuses.
    QString GetInstallerCacheFolder() const override;
    QString GetDownloadCacheFolder() const override;

private:
    QDir installerCacheFolder{QString()};
    QDir downloadCacheFolder{QString()};
};

} // namespace BramoInstaller::Core::Utils
