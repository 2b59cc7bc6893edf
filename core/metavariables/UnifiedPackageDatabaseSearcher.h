#pragma once

#include "core/metavariables/ISearcher.h"
#include "core/version/VersionRange.h"

namespace BramoInstaller::PackageManagerCommon::DB {
class CacheDatabase;
}

namespace BramoInstaller::MetaVariables {

/// Answers where an installed component lives: the install directory of the first component of the cache
/// database with the id, language and version range, owned by the product with the given id, language and
/// version range (empty texts and any-version ranges do not filter). False when there is none.
class UnifiedPackageDatabaseSearcher : public ISearcher
{
public:
    /// database is not owned and may be null.
    UnifiedPackageDatabaseSearcher(MetaVariablesManager* environment, const QStringList& ids,
                                   const QString& name, const Core::VersionRange& versionRange,
                                   const QString& language, const QString& productName,
                                   const Core::VersionRange& productVersionRange,
                                   const QString& productLanguage,
                                   PackageManagerCommon::DB::CacheDatabase* database);

    /// SQLite failures of the query pass through as the database's exceptions.
    QHash<QString, QVariant> Execute(const QString& variableName) override;

private:
    QString name;
    Core::VersionRange versionRange;
    QString language;
    QString productName;
    Core::VersionRange productVersionRange;
    QString productLanguage;
    PackageManagerCommon::DB::CacheDatabase* database = nullptr;
};

} // namespace BramoInstaller::MetaVariables
