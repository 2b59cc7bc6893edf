// The read queries of CacheDatabase. Every value reaches SQLite as a bound parameter; the only names
// put into SQL text are the fixed table names, aliases and record keys.
#include "core/cachedb/CacheDatabase.h"

#include "core/cachedb/CacheDatabaseSchema.h"
#include "core/database/SqliteDatabase.h"
#include "core/database/SqliteStatement.h"
#include "core/exception/ArgumentException.h"
#include "core/log/Log.h"

namespace BramoInstaller::PackageManagerCommon::DB {

using Core::Database::SqliteRecord;
using Core::Database::SqliteRecords;

namespace {

// The aliases prefix the selected columns, and the records are read back with the same prefixes.
// Components and products both come from the component table, so without distinct aliases their
// columns could not be told apart.
const QString ComponentAlias = QStringLiteral("component");
const QString ParentAlias = QStringLiteral("parent");
const QString InstallDirAlias = QStringLiteral("install_dir");
const QString PackageAlias = QStringLiteral("package");

// Each component_owner row ties a component to a package and an install directory. The inner joins
// leave out a component without an owner row and repeat one that has several: two owner rows give
// two result rows.
const QString OwnerJoins =
    QStringLiteral(" INNER JOIN component_owner ON component.record_id=component_owner.component"
                   " INNER JOIN package ON package.record_id=component_owner.package"
                   " INNER JOIN install_dir ON install_dir.record_id=component_owner.install_dir");

// The owner's product is itself a row of the component table, joined a second time as parent. The
// left join keeps components whose owner row names no product; their parent columns are then NULL.
QString ComponentStateJoin()
{
    return QStringLiteral("SELECT %1, %2, %3, %4 FROM component")
               .arg(Component().GetColumnList(ComponentAlias), Product().GetColumnList(ParentAlias),
                    InstallDir().GetColumnList(InstallDirAlias),
                    PackageRecord().GetColumnList(PackageAlias)) +
           OwnerJoins +
           QStringLiteral(" LEFT JOIN component AS parent ON parent.record_id=component_owner.product");
}

// The aliases must be paired with the record types exactly as in ComponentStateJoin, or the fields
// would be looked up under names the row does not have.
RecordSet ToRecordSet(const SqliteRecord& row)
{
    return RecordSet(Component(row, ComponentAlias), Product(row, ParentAlias),
                     InstallDir(row, InstallDirAlias), PackageRecord(row, PackageAlias));
}

// For queries that are not kept: the statement is prepared for this one call and goes out of scope
// with it. The values must stand in the order of the question marks in the SQL.
SqliteRecords Query(Core::Database::SqliteDatabase& database, const QString& sql, const QStringList& values)
{
    auto statement = database.CreateStatement();
    statement.Prepare(sql);
    for (int index = 0; index < values.size(); ++index) {
        // SQLite counts parameters from 1, the list from 0.
        statement.BindText(index + 1, values.at(index));
    }
    return statement.GetAll();
}

// Whether the range holds the version text; a text that is not a version holds nothing.
bool InRange(const Core::VersionRange& range, const QString& version, const QString& warning)
{
    // A CoreException here means the row does not match; it is logged and kept from the caller, so
    // that one bad version does not spoil the whole answer. Other exceptions pass through.
    try {
        return range.MatchRange(Core::Version(version));
    } catch (const Core::CoreException& error) {
        Core::LogWarning(warning);
        Core::LogWarning(
            QStringLiteral("The record with version '%1' is skipped: %2").arg(version, error.GetMessage()));
        return false;
    }
}

void RequireId(const QString& id)
{
    if (id.isEmpty()) {
        throw Core::ArgumentException(QStringLiteral("GetComponentsStateById: id is empty or null"));
    }
}

} // namespace

// Runs the component-state join with a condition whose text is also the key of the prepared
// statement. Values must therefore not be written into the condition, or each new value would add
// another statement to the map. The caller must have called CheckConnection, as the database
// pointer is used unchecked.
RecordSets CacheDatabase::QueryComponentsState(const QString& condition, const QStringList& values)
{
    // The look-up adds an empty entry for a new condition. The entry is filled only after Prepare
    // succeeds, so if Prepare throws it stays null and the next call prepares again.
    std::unique_ptr<Core::Database::SqliteStatement>& statement = preparedQueries[condition];
    if (!statement) {
        auto prepared = std::make_unique<Core::Database::SqliteStatement>(database->CreateStatement());
        prepared->Prepare(condition.isEmpty() ? ComponentStateJoin()
                                              : ComponentStateJoin() + QLatin1Char(' ') + condition);
        statement = std::move(prepared);
    }
    SqliteRecords rows;
    try {
        for (int index = 0; index < values.size(); ++index) {
            statement->BindText(index + 1, values.at(index));
        }
        rows = statement->GetAll();
    } catch (...) {
        // The statement stays in the map after a failure as well, so it is reset here too before
        // the exception goes on.
        statement->Reset();
        throw;
    }
    // The rows have been fetched by now, so the read can end before they are converted.
    statement->Reset();
    RecordSets result;
    for (const auto& row : rows) {
        result.append(ToRecordSet(row));
    }
    return result;
}

// Must run while the connection is still open, and before the database object is destroyed.
void CacheDatabase::ForgetPreparedQueries()
{
    preparedQueries.clear();
}

// All three values have to match exactly. Unlike in FindComponentsState, an empty version or
// language is compared as it is and finds only rows that hold empty text.
RecordSets CacheDatabase::GetComponentsStateById(const QString& id, const QString& version,
                                                 const QString& language)
{
    RequireId(id);
    CheckConnection();
    return QueryComponentsState(
        QStringLiteral("WHERE component.id==? AND component.version==? AND component.language=?"),
        {id, version, language});
}

RecordSets CacheDatabase::FindComponentsState(const QString& id, const QString& version,
                                              const QString& language, const QString& parentId,
                                              const QString& parentVersion, const QString& parentLanguage)
{
    RequireId(id);
    CheckConnection();
    // The condition grows by one clause for each value that is not empty, and the value is
    // appended in the same step, which keeps question marks and values in line. An id with only a
    // language and a parentId gives "WHERE component.id==? AND component.language==? AND
    // parent.id==?" and three values.
    QString condition = QStringLiteral("WHERE component.id==?");
    QStringList values{id};
    const std::pair<QString, QString> optional[] = {
        {QStringLiteral(" AND component.version==?"), version},
        {QStringLiteral(" AND component.language==?"), language},
        {QStringLiteral(" AND parent.id==?"), parentId},
        {QStringLiteral(" AND parent.version==?"), parentVersion},
        {QStringLiteral(" AND parent.language==?"), parentLanguage},
    };
    for (const auto& [clause, value] : optional) {
        if (!value.isEmpty()) {
            condition += clause;
            values.append(value);
        }
    }
    return QueryComponentsState(condition, values);
}

RecordSets CacheDatabase::GetComponentsStateByVersionRange(const QString& id,
                                                           const Core::VersionRange& componentRange,
                                                           const QString& language, const QString& parentId,
                                                           const Core::VersionRange& parentRange,
                                                           const QString& parentLanguage)
{
    // The versions are left empty, so SQL does not restrict them: a range has to be tested on
    // parsed versions, which the text comparison in the query cannot do.
    const RecordSets rows = FindComponentsState(id, QString(), language, parentId, QString(), parentLanguage);
    const bool anyComponent = componentRange.IsMatchAnyVersion();
    const bool anyParent = parentRange.IsMatchAnyVersion();
    // A range that matches any version is not tested at all, so with it a row stays even if its
    // version does not parse.
    if (anyComponent && anyParent) {
        return rows;
    }
    RecordSets kept;
    for (const RecordSet& row : rows) {
        if (!anyComponent &&
            !InRange(componentRange, std::get<Component>(row).GetVersion(),
                     QStringLiteral("An error occurred while checking the component version!"))) {
            continue;
        }
        if (!anyParent && !InRange(parentRange, std::get<Product>(row).GetVersion(),
                                   QStringLiteral("An error occurred while checking the product version!"))) {
            continue;
        }
        kept.append(row);
    }
    return kept;
}

// An empty condition selects the bare join, which is kept as a prepared statement under the empty
// key.
RecordSets CacheDatabase::GetAllComponentsState()
{
    CheckConnection();
    return QueryComponentsState(QString(), {});
}

InstallDir CacheDatabase::GetInstallDirById(const QString& id)
{
    Core::LogInfo(QStringLiteral("Get install dir data from DB by ID - '%1'.").arg(id));
    CheckConnection();
    const auto rows =
        Query(*database, QStringLiteral("SELECT record_id,id,path from install_dir WHERE id==?;"), {id});
    // Two rows with the same id are as good as none, since nothing here tells which is meant. The
    // empty alias fits the query, whose columns carry no prefix.
    return rows.size() == 1 ? InstallDir(rows.first(), QString()) : InstallDir();
}

QList<InstallDir> CacheDatabase::GetAllInstallDirs()
{
    Core::LogInfo(QStringLiteral("Get all install dir records from DB"));
    CheckConnection();
    QList<InstallDir> result;
    for (const auto& row :
         Query(*database, QStringLiteral("SELECT record_id,id,path from install_dir;"), {})) {
        result.append(InstallDir(row, QString()));
    }
    return result;
}

// One installer may have several packages, so every match is returned; an unknown installer gives
// an empty list.
QList<PackageRecord> CacheDatabase::GetPackagesByInstallerId(const QString& installerId)
{
    Core::LogInfo(QStringLiteral("Get packages data from DB by installer ID: '%1'.").arg(installerId));
    CheckConnection();
    const QString sql = QStringLiteral("SELECT %1 FROM package WHERE installer_id==?;")
                            .arg(PackageRecord().GetColumnList(QString()));
    QList<PackageRecord> result;
    for (const auto& row : Query(*database, sql, {installerId})) {
        result.append(PackageRecord(row, QString()));
    }
    return result;
}

QList<Product> CacheDatabase::GetProductsInInstallDir(const InstallDir& installDir)
{
    CheckConnection();
    // The install-dir and package columns are selected as the join shape demands but read by nobody;
    // the default records give the same fixed column names as any record of their kind.
    const QString sql =
        QStringLiteral("SELECT %1, %2, %3 FROM component")
            .arg(Product().GetColumnList(ComponentAlias), InstallDir().GetColumnList(InstallDirAlias),
                 PackageRecord().GetColumnList(PackageAlias)) +
        OwnerJoins + QStringLiteral(" WHERE component_owner.install_dir==? and component.type='product';");
    // Prepared here and not through Query, because the record id is bound as an integer while
    // Query binds text.
    auto statement = database->CreateStatement();
    statement.Prepare(sql);
    statement.BindInt(1, static_cast<qint64>(installDir.GetRecordId()));
    QList<Product> result;
    for (const auto& row : statement.GetAll()) {
        // Products are read under the component alias here: the query takes the product rows
        // straight from the component table and has no parent join.
        result.append(Product(row, ComponentAlias));
    }
    return result;
}

int CacheDatabase::GetRecordsCount(const QString& table)
{
    Core::LogInfo(QStringLiteral("Get records count from DB table '%1'.").arg(table));
    // A table name cannot be a bound parameter and goes into the SQL text below, so it must be one
    // of the known names. The check comes before the connection is opened, so a wrong name does
    // not open the database.
    if (!CacheDatabaseSchema::IsTableName(table)) {
        throw Core::ArgumentException(
            QStringLiteral("GetRecordsCount: '%1' is not a table of the cache database").arg(table));
    }
    CheckConnection();
    const auto rows =
        database->CreateStatement().ExecuteQuery(QStringLiteral("SELECT COUNT() FROM %1;").arg(table));
    // The key is the column name SQLite gives the unnamed expression, so it has to be spelled as
    // in the query.
    return rows.size() == 1 ? rows.first().value(QStringLiteral("COUNT()"), 0).toInt() : 0;
}

void GetComponentState(CacheDatabase& database, const QString& id, const QString& version,
                       const QString& language, ComponentState& out)
{
    // If the query throws, the assignment does not take place and out keeps its former contents.
    out.records = database.GetComponentsStateById(id, version, language);
    out.found = !out.records.isEmpty();
}

} // namespace BramoInstaller::PackageManagerCommon::DB
