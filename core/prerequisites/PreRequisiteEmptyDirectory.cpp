#include "core/prerequisites/PreRequisiteEmptyDirectory.h"

#include "core/cachedb/CacheDatabase.h"
#include "core/cachedb/InstallDir.h"
#include "core/constants/NameConstants.h"
#include "core/instances/BaseInstance.h"
#include "core/instances/IPackageManagerCacheFolders.h"
#include "core/instances/LocationInstances.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/utils/FileQueries.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::PreRequisiteManager {

using Core::UserVisibleStringsBase;
using PackageManagerCommon::DB::CacheDatabase;

PreRequisiteEmptyDirectory::PreRequisiteEmptyDirectory(
    const QMap<QString, DataModel::PreRequisiteMessage>& messages,
    Core::Utils::LocationInstances* locationInstances)
    : FixedPreRequisite(messages), locationInstances(locationInstances)
{
    SetExecuteAtModes({Core::InstallMode::Install});
    SetExecuteAtSequences({DataModel::PreRequisiteSequence::BeforeInstall});
    SetType(DataModel::PreRequisiteType::Warning);
}

QString PreRequisiteEmptyDirectory::ComposePreRequisiteId(const DataModel::PreRequisiteSequence&) const
{
    return Id();
}

bool PreRequisiteEmptyDirectory::IsInDatabase(const QString& directory)
{
    bool found = false;
    if (!locationInstances) {
        return found;
    }
    const QString wanted = QDir::toNativeSeparators(directory);
    locationInstances->ForEachInstance([&](Core::Utils::BaseInstance* instance) {
        auto* folders = dynamic_cast<Core::Utils::IPackageManagerCacheFolders*>(instance);
        if (!folders) {
            Core::LogError(QStringLiteral("Failed to get IPackageManagerCacheFolders interface '%1'")
                               .arg(instance ? instance->GetId() : QString()));
            return;
        }
        const QString databasePath = folders->GetCacheDatabasePath();
        if (!QFileInfo::exists(databasePath)) {
            return;
        }
        CacheDatabase database(databasePath, CacheDatabase::Mode::Read);
        for (const auto& installDir : database.GetAllInstallDirs()) {
            if (QDir::toNativeSeparators(installDir.GetValue(QStringLiteral("path")).toString()) == wanted) {
                found = true;
            }
        }
        database.Close();
    });
    return found;
}

PreRequisiteResult PreRequisiteEmptyDirectory::Check(MetaVariables::MetaVariablesManager& manager,
                                                     const Core::InstallMode&,
                                                     const DataModel::PreRequisiteSequence&,
                                                     const QString& id)
{
    Core::LogInfo(
        QStringLiteral("PreRequisite for empty install directory begin [PreRequisiteEmptyDirectory]"));
    const QString installerLocation = manager.GetValue(Core::Constants::InstallerLocation, false).toString();
    const QString directory = manager.GetValue(Core::Constants::InstallDir, false).toString();
    PreRequisiteResult result;
    if (Core::Utils::EmptyDirectoryForPrerequisiteCheck(directory, installerLocation) ||
        IsInDatabase(directory)) {
        Core::LogUserInfo(QStringLiteral("PreRequisite for empty dir is passed"));
    } else {
        const QString title = Text(manager, UserVisibleStringsBase::PrerequisiteEmptyDirTitle);
        // Filled before the markers are resolved, so a marker inside the directory is resolved too.
        const QString description = Resolved(
            manager,
            UserVisibleStringsBase::Translate(UserVisibleStringsBase::PrerequisiteEmptyDirDescription)
                .arg(directory));
        Core::LogUserWarning(QStringLiteral("Check installer location"));
        Core::LogUserInfo(QStringLiteral("Warning [%1]").arg(title));
        Core::LogUserInfo(QStringLiteral("Description [%1]").arg(description));
        result = Failure(id, title, description);
    }
    Core::LogInfo(QStringLiteral("PreRequisite for empty dir end [PreRequisiteEmptyDirectory]"));
    return result;
}

} // namespace BramoInstaller::PreRequisiteManager
