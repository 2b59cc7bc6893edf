#include "core/packagemanager/cachedb/CacheDatabaseWriter.h"

#include "core/cachedb/CacheDatabase.h"
#include "core/database/SqliteDatabase.h"
#include "core/database/SqliteStatement.h"
#include "core/database/SqliteTransaction.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"

#include <QDir>

namespace BramoInstaller::PackageManagerCommon::DB {

namespace {

using Core::Database::SqliteStatement;
using Core::Database::SqliteTransaction;

const QString OwnerStatement =
    QStringLiteral("REPLACE INTO component_owner (component, product, install_dir, package)\n"
                   "    VALUES(\n"
                   "    (SELECT record_id FROM component WHERE id==? AND version==? AND language==?),\n"
                   "    (SELECT record_id FROM component WHERE id==? AND version==? AND language==?),\n"
                   "    (SELECT record_id FROM install_dir WHERE id==?),\n"
                   "    (SELECT record_id FROM package WHERE id==? AND version==?)\n"
                   "    );");

const QString OwnerWithoutProductStatement =
    QStringLiteral("REPLACE INTO component_owner (component, install_dir, package)\n"
                   "    VALUES(\n"
                   "    (SELECT record_id FROM component WHERE id==? AND version==? AND language==?),\n"
                   "    (SELECT record_id FROM install_dir WHERE id==?),\n"
                   "    (SELECT record_id FROM package WHERE id==? AND version==?)\n"
                   "    );");

const QString DeleteOwnerStatement = QStringLiteral(
    "DELETE FROM component_owner WHERE\n"
    "    component = (SELECT record_id FROM component WHERE id=? AND version=? AND language=?) AND\n"
    "    product = (SELECT record_id FROM component WHERE id=? AND version=? AND language=?)");

const QString DeleteOwnersStatement = QStringLiteral(
    "DELETE FROM component_owner WHERE\n"
    "    component=(SELECT record_id FROM component WHERE id=? AND version=? AND language=?);");

bool IsSameFolder(const QString& one, const QString& other)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(one)) ==
           QDir::cleanPath(QDir::fromNativeSeparators(other));
}

QString Version(const Record& record)
{
    return record.GetStringValue(QStringLiteral("version"));
}

QString Language(const Record& record)
{
    return record.GetStringValue(QStringLiteral("language"));
}

} // namespace

CacheDatabaseWriter::CacheDatabaseWriter(CacheDatabase& database) : database(database) {}

void CacheDatabaseWriter::SetInsertConflictPolicy(int policy)
{
    database.SetInsertConflictPolicy(policy);
}

void CacheDatabaseWriter::Put(const QString& table, const Record& record)
{
    database.CheckConnection();
    SqliteStatement statement = database.GetDatabase()->CreateStatement();
    statement.SetInsertConflictPolicy(database.GetInsertConflictPolicy());
    statement.Insert(table, record.GetValues());
}

void CacheDatabaseWriter::PutRecordedInstallDir(const InstallDir& installDir)
{
    PutInstallDir(installDir);
    // The run checked the id's folder when it started; another run may have recorded the id with a folder
    // of its own since. The owner row is linked by the id, so it would name a folder this package was
    // never installed to.
    const QString recorded = database.GetInstallDirById(installDir.GetId()).GetPath();
    if (!installDir.GetPath().isEmpty() && !recorded.isEmpty() &&
        !IsSameFolder(recorded, installDir.GetPath())) {
        throw Core::CoreException(
            QStringLiteral(
                "The install directory id '%1' is recorded with the folder '%2', not with '%3': the "
                "package is not registered.")
                .arg(installDir.GetId(), recorded, installDir.GetPath()));
    }
}

void CacheDatabaseWriter::PutComponent(const Component& component)
{
    Core::LogInfo(QStringLiteral("Put component info to DB."));
    Put(QStringLiteral("component"), component);
}

void CacheDatabaseWriter::PutInstallDir(const InstallDir& installDir)
{
    Core::LogInfo(QStringLiteral("Put install dir data to DB."));
    Put(QStringLiteral("install_dir"), installDir);
}

void CacheDatabaseWriter::PutPackage(const PackageRecord& package)
{
    Core::LogInfo(QStringLiteral("Put package info to DB."));
    Put(QStringLiteral("package"), package);
}

void CacheDatabaseWriter::PutComponentOwner(const Component& component, const Component& product,
                                            const InstallDir& installDir, const PackageRecord& package)
{
    database.CheckConnection();
    SqliteTransaction transaction(*database.GetDatabase());
    PutRecordedInstallDir(installDir);
    PutPackage(package);
    PutComponent(product);
    PutComponent(component);
    SqliteStatement statement = database.GetDatabase()->CreateStatement();
    statement.Prepare(OwnerStatement);
    statement.BindValues(1, component.GetId(), Version(component), Language(component), product.GetId(),
                         Version(product), Language(product), installDir.GetId(), package.GetId(),
                         Version(package));
    statement.ExecutePrepared();
    statement.Finalize();
    transaction.Commit();
}

void CacheDatabaseWriter::PutComponentOwnerWithoutProduct(const Component& component,
                                                          const InstallDir& installDir,
                                                          const PackageRecord& package)
{
    database.CheckConnection();
    SqliteTransaction transaction(*database.GetDatabase());
    PutRecordedInstallDir(installDir);
    PutPackage(package);
    PutComponent(component);
    SqliteStatement statement = database.GetDatabase()->CreateStatement();
    statement.Prepare(OwnerWithoutProductStatement);
    statement.BindValues(1, component.GetId(), Version(component), Language(component), installDir.GetId(),
                         package.GetId(), Version(package));
    statement.ExecutePrepared();
    statement.Finalize();
    transaction.Commit();
}

void CacheDatabaseWriter::DeleteComponentOwner(const Component& component, const Component& product)
{
    database.CheckConnection();
    SqliteStatement statement = database.GetDatabase()->CreateStatement();
    statement.Prepare(DeleteOwnerStatement);
    statement.BindValues(1, component.GetId(), Version(component), Language(component), product.GetId(),
                         Version(product), Language(product));
    statement.ExecutePrepared();
}

void CacheDatabaseWriter::DeleteComponentOwners(const Component& component)
{
    database.CheckConnection();
    SqliteStatement statement = database.GetDatabase()->CreateStatement();
    statement.Prepare(DeleteOwnersStatement);
    statement.BindValues(1, component.GetId(), Version(component), Language(component));
    statement.ExecutePrepared();
}

} // namespace BramoInstaller::PackageManagerCommon::DB
