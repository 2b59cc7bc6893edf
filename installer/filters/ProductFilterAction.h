#pragma once

#include "core/manifest/PreRequisites.h"
#include "core/prerequisites/PreRequisiteResult.h"
#include "core/types/CoreEnums.h"
#include "installer/filters/BaseFilterAction.h"

#include <QHash>
#include <QString>

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
} // namespace BramoInstaller::MetaVariables

namespace BramoInstaller::PackageManagerCommon::DB {
class CacheDatabase;
} // namespace BramoInstaller::PackageManagerCommon::DB

namespace BramoInstaller::InstallClient {

class Package;

using PreRequisiteResults = QHash<QString, PreRequisiteManager::PreRequisiteResult>;

/// What the install, modify, repair and remove actions share: the arguments of their filters, and the
/// making of every filter for the action's own mode. The actions differ only in the filters they run.
class ProductFilterAction : public BaseFilterAction
{
public:
    ~ProductFilterAction() override;

protected:
    /// Nothing is owned but the copied texts and prerequisites; package, cacheDatabase, preRequisiteResults
    /// and metaVariablesManager may be null.
    ProductFilterAction(Core::InstallMode mode, ComponentGraph* graph, Package* package,
                        PackageManagerCommon::DB::CacheDatabase* cacheDatabase,
                        const QString& installerCachePath, const QString& packageCachePath,
                        const QString& downloadPath, const DataModel::PreRequisites& commonPreRequisites,
                        PreRequisiteResults* preRequisiteResults,
                        MetaVariables::MetaVariablesManager* metaVariablesManager);

    std::unique_ptr<BaseFilter> CreateFilter(FilterKind kind) override;

    Core::InstallMode mode;
    Package* package;
    PackageManagerCommon::DB::CacheDatabase* cacheDatabase;
    QString installerCachePath;
    QString packageCachePath;
    QString downloadPath;
    DataModel::PreRequisites commonPreRequisites;
    PreRequisiteResults* preRequisiteResults;
    MetaVariables::MetaVariablesManager* metaVariablesManager;
};

/// The product filter action of one mode, taking the arguments every such action takes.
template <Core::InstallMode Mode> class ModeFilterAction : public ProductFilterAction
{
public:
    ModeFilterAction(ComponentGraph* graph, Package* package,
                     PackageManagerCommon::DB::CacheDatabase* cacheDatabase,
                     const QString& installerCachePath, const QString& packageCachePath,
                     const QString& downloadPath, const DataModel::PreRequisites& commonPreRequisites,
                     PreRequisiteResults* preRequisiteResults,
                     MetaVariables::MetaVariablesManager* metaVariablesManager)
        : ProductFilterAction(Mode, graph, package, cacheDatabase, installerCachePath, packageCachePath,
                              downloadPath, commonPreRequisites, preRequisiteResults, metaVariablesManager)
    {
    }
};

} // namespace BramoInstaller::InstallClient
