#include "core/metavariables/UnifiedPackageDatabaseSearcher.h"

#include "core/cachedb/CacheDatabase.h"
#include "core/log/Log.h"
#include "core/metavariables/SearcherLog.h"

namespace BramoInstaller::MetaVariables {

using Core::LogWarning;

UnifiedPackageDatabaseSearcher::UnifiedPackageDatabaseSearcher(
    MetaVariablesManager* environment, const QStringList& ids, const QString& name,
    const Core::VersionRange& versionRange, const QString& language, const QString& productName,
    const Core::VersionRange& productVersionRange, const QString& productLanguage,
    PackageManagerCommon::DB::CacheDatabase* database)
    : ISearcher(environment, QStringLiteral("UnifiedPackageDatabaseSearcher")), name(name),
      versionRange(versionRange), language(language), productName(productName),
      productVersionRange(productVersionRange), productLanguage(productLanguage), database(database)
{
    AddVariableIds(ids, false);
}

QHash<QString, QVariant> UnifiedPackageDatabaseSearcher::Execute(const QString& variableName)
{
    LogSearcherCall(*this, variableName);
    QHash<QString, QVariant> table{{variableName, false}};
    if (!database) {
        LogWarning(
            QStringLiteral("<MetaVariablesManager> Can't execute UnifiedPackageDatabaseSearcher, because "
                           "pointer to dataBase is nullptr."));
        return table;
    }
    const PackageManagerCommon::DB::RecordSets rows = database->GetComponentsStateByVersionRange(
        name, versionRange, language, productName, productVersionRange, productLanguage);
    if (rows.isEmpty()) {
        LogWarning(QStringLiteral("<MetaVariablesManager> Component named '%1' not found!").arg(name));
        return table;
    }
    table[variableName] =
        std::get<PackageManagerCommon::DB::InstallDir>(rows.first()).GetStringValue(QStringLiteral("path"));
    return table;
}

} // namespace BramoInstaller::MetaVariables
