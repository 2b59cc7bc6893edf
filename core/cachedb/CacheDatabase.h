#pragma once

#include "core/cachedb/RecordSet.h"
#include "core/version/VersionRange.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace BramoInstaller::Core::Database {
class SqliteDatabase;
class SqliteStatement;
} // namespace BramoInstaller::Core::Database

namespace BramoInstaller::PackageManagerCommon::DB {

/// The cache database of one installation instance: which components and products are installed,
/// in which directory and by which package. A ReadWrite object creates a missing file, or the missing
/// schema of an empty file, and verifies its version when it opens; a Read object only opens an existing
/// file. The first query opens the connection. One thread at a time.
class CacheDatabase
{
public:
    enum class Mode : int
    {
        Read = 0,
        ReadWrite = 1,
    };

    /// Throws ArgumentException (and lists the user text as a user-interface error) for an empty path.
    CacheDatabase(const QString& path, Mode mode);
    virtual ~CacheDatabase();
    CacheDatabase(const CacheDatabase&) = delete;
    CacheDatabase& operator=(const CacheDatabase&) = delete;

    /// Throws SqliteException when the file cannot be opened, DBFormatException when its version is
    /// missing or unknown (ReadWrite only), ArgumentException when the path is not a file.
    void Open();
    void Close();
    /// Opens on first use; throws CoreException when the connection cannot be opened.
    void CheckConnection();

    QString GetPath() const { return path; }
    Mode GetMode() const { return mode; }
    /// The connection, null before the first Open; owned by this object. For the writers of the
    /// package-manager engine, which add their statements and transactions over it.
    Core::Database::SqliteDatabase* GetDatabase() const { return database.get(); }
    int GetInsertConflictPolicy() const { return insertConflictPolicy; }
    void SetInsertConflictPolicy(int policy) { insertConflictPolicy = policy; }

    // Queries; each first calls CheckConnection. Rows come in the order SQLite returns them.
    RecordSets GetComponentsStateById(const QString& id, const QString& version, const QString& language);
    /// Empty arguments other than the id do not restrict the answer.
    RecordSets FindComponentsState(const QString& id, const QString& version, const QString& language,
                                   const QString& parentId, const QString& parentVersion,
                                   const QString& parentLanguage);
    /// FindComponentsState without versions, keeping the rows whose component version lies in
    /// componentRange and whose product version lies in parentRange. A row whose version does not parse
    /// is skipped with a warning.
    RecordSets GetComponentsStateByVersionRange(const QString& id, const Core::VersionRange& componentRange,
                                                const QString& language, const QString& parentId,
                                                const Core::VersionRange& parentRange,
                                                const QString& parentLanguage);
    RecordSets GetAllComponentsState();
    /// A default InstallDir (record id 0) when no row or more than one row has the id.
    InstallDir GetInstallDirById(const QString& id);
    QList<InstallDir> GetAllInstallDirs();
    QList<PackageRecord> GetPackagesByInstallerId(const QString& installerId);
    QList<Product> GetProductsInInstallDir(const InstallDir& installDir);
    /// Throws ArgumentException for a name that is not one of the five tables.
    int GetRecordsCount(const QString& table);

private:
    void CreateFolder();
    void CreateSchema();
    void VerifySchema();
    void UpgradeSchema(const QString& foundVersion);
    void ApplyMigrationStep(const QString& version, const QString& sql);
    RecordSets QueryComponentsState(const QString& condition, const QStringList& values);
    void ForgetPreparedQueries();

    QString path;
    std::unique_ptr<Core::Database::SqliteDatabase> database;
    /// The component-state queries prepared on this connection, by their condition: the join is prepared
    /// once per shape instead of once per call. Each is reset after its run, so none holds a read between
    /// calls; all are finalized before the connection closes. Used from one thread, as the connection.
    std::map<QString, std::unique_ptr<Core::Database::SqliteStatement>> preparedQueries;
    Mode mode;
    int insertConflictPolicy = 0;
};

/// The answer of GetComponentState: the rows found and whether there is at least one.
struct ComponentState
{
    RecordSets records;
    bool found = false;
};

/// Fills out with GetComponentsStateById of the id, version and language.
void GetComponentState(CacheDatabase& database, const QString& id, const QString& version,
                       const QString& language, ComponentState& out);

} // namespace BramoInstaller::PackageManagerCommon::DB
