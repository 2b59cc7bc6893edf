#include "bootstrapper/steps/DownloadFolders.h"

#include "bootstrapper/InstallUnitData.h"
#include "core/log/Log.h"
#include "core/utils/FileRemover.h"
#include "core/utils/PathValidation.h"
#include "core/utils/ProtectedDirectory.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::Bootstrapper {

namespace {

void RemoveTree(const QString& folder)
{
    Core::Utils::FileRemover remover(folder, {}, 1);
    remover.Remove();
}

} // namespace

bool PrepareDownloadFolder(const QString& folder)
{
    if (QFileInfo::exists(folder)) {
        Core::LogWarning(QStringLiteral("Directory '%1' already exists, cleaning it up").arg(folder));
        RemoveTree(folder);
        if (QFileInfo::exists(folder)) {
            Core::LogError(QStringLiteral("Directory '%1' can't be deleted.").arg(folder));
            return false;
        }
    }
    if (Core::Utils::IsPathMaliciousRecursive(folder) ||
        !Core::Utils::CreateProtectedDirectory(folder, false)) {
        Core::LogError(QStringLiteral("Failed to protect '%1'").arg(folder));
        return false;
    }
    return true;
}

void RemoveDownloadedPayload(const InstallUnitData& unit)
{
    if (unit.IsInPackage()) {
        return;
    }
    const QString folder = QFileInfo(unit.GetPackageFolder()).absoluteFilePath();
    RemoveTree(folder);
    const QString parent = QFileInfo(folder).absolutePath();
    if (QDir(parent).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        RemoveTree(parent);
    }
}

} // namespace BramoInstaller::Bootstrapper
