#include "core/metavariables/SearcherFactory.h"

#include "core/log/Log.h"
#include "core/metavariables/CustomSearcher.h"
#include "core/metavariables/FileSearcher.h"
#include "core/metavariables/MsiDatabaseSearcher.h"
#include "core/metavariables/RegistrySearcher.h"
#include "core/metavariables/UnifiedPackageDatabaseSearcher.h"

namespace BramoInstaller::MetaVariables {

using Kind = DataModel::Searcher::SearcherType;

namespace {

std::shared_ptr<ISearcher> NotSupported(const DataModel::Searcher& record, const char* what)
{
    Core::LogWarning(QStringLiteral("<MetaVariablesManager> %1 searchers are not supported on this system; "
                                    "variables '%2' stay undefined")
                         .arg(QLatin1String(what), record.GetIds().join(QLatin1Char(','))));
    return {};
}

} // namespace

std::shared_ptr<ISearcher> CreateSearcher(MetaVariablesManager* environment,
                                          const DataModel::Searcher& record,
                                          const QList<DataModel::Payload>& payloads,
                                          PackageManagerCommon::DB::CacheDatabase* database)
{
    const QStringList ids = record.GetIds();
    switch (record.DetectSearcherType()) {
    case Kind::File:
        return std::make_shared<FileSearcher>(environment, ids, record.GetFileName(),
                                              record.GetFileVersion());
    case Kind::Custom:
        return std::make_shared<CustomSearcher>(environment, ids, record.GetCustomFileName(),
                                                record.GetCustomFunction(), record.GetCustomParameters(),
                                                record.GetCustomOutputFormat(),
                                                record.GetCertificateFileNames(), payloads);
    // DEB and RPM records carry no registry fields of their own: their variables end as false after the
    // registry searcher's missing-key warning.
    case Kind::Registry:
    case Kind::Rpm:
    case Kind::Deb:
        return std::make_shared<RegistrySearcher>(environment, ids, record.GetRegistryKey(),
                                                  record.GetRegistryValue(), record.GetRegistryData());
    case Kind::Up:
        return std::make_shared<UnifiedPackageDatabaseSearcher>(
            environment, ids, record.GetUpName(), record.GetUpVersion(), record.GetUpLanguage(),
            record.GetUpProductName(), record.GetUpProductVersion(), record.GetUpProductLanguage(), database);
    case Kind::Environment:
        return NotSupported(record, "Environment");
    case Kind::Msi:
        return std::make_shared<MsiDatabaseSearcher>(
            environment, ids, record.GetMsiProductCode(), record.GetMsiUpgradeCode(),
            record.GetMsiComponentCodes(), record.GetMsiInstallPath(), record.GetMsiProductVersion());
    case Kind::FixedValue:
        return NotSupported(record, "Fixed-value");
    case Kind::GraphUp:
    case Kind::None:
        return {};
    }
    return {};
}

} // namespace BramoInstaller::MetaVariables
