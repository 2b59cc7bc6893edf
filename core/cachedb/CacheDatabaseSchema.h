#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace BramoInstaller::PackageManagerCommon::DB {

/// The layout of the cache database file: its tables, indexes and clean-up triggers, the version it
/// records in the option table, and the steps that upgrade older files.
namespace CacheDatabaseSchema {

/// The schema version that files created by this program carry.
extern const QString CurrentVersion;

/// The five tables of the file; the only names a query may put into SQL text.
QStringList TableNames();
bool IsTableName(const QString& name);

/// Creates every table, index and trigger that is missing; run inside a transaction, followed by the
/// version row.
extern const QString CreateScript;

/// Inserts the version row unless there is one; the version is its one parameter.
extern const QString InsertVersionStatement;
/// Sets the version row; the version is its one parameter.
extern const QString UpdateVersionStatement;
extern const QString SelectVersionStatement;

/// One upgrade: its SQL turns a file of the previous step's version into one of this step's version.
struct MigrationStep
{
    QString version;
    QString sql;
};

/// The upgrades in order; the first one is the base version and has no SQL.
const QList<MigrationStep>& MigrationSteps();

} // namespace CacheDatabaseSchema

} // namespace BramoInstaller::PackageManagerCommon::DB
