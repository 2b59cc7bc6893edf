// A second process for the concurrency tests: records <count> components, each with its own install
// directory, package and owner link, one transaction per component, in the cache database at <path>.
// Usage: cachedb_test_writer <path> <id prefix> <count>
#include "core/database/SqliteDatabase.h"
#include "core/database/SqliteStatement.h"
#include "core/database/SqliteTransaction.h"
#include "core/exception/SqliteException.h"

#include <QString>

#include <chrono>
#include <cstdio>
#include <thread>

using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::Database;

namespace {

void Run(SqliteDatabase& database, const QString& sql, const QStringList& values)
{
    auto statement = database.CreateStatement();
    statement.Prepare(sql);
    for (int index = 0; index < values.size(); ++index) {
        statement.BindText(index + 1, values.at(index));
    }
    statement.GetAll();
}

void RecordComponent(SqliteDatabase& database, const QString& id)
{
    SqliteTransaction transaction(database);
    Run(database, "INSERT INTO component(id, version, language, type) VALUES(?, '1.0', '', 'component');",
        {id});
    Run(database, "INSERT INTO install_dir(id, path) VALUES(?, ?);", {id, "/opt/" + id});
    Run(database,
        "INSERT INTO package(id, version, installer_id, installer_cache_path, download_cache_path) "
        "VALUES(?, '1.0', 'writer', '/cache/installer', '/cache/download');",
        {id});
    Run(database,
        "INSERT INTO component_owner(component, product, install_dir, package) VALUES("
        "(SELECT record_id FROM component WHERE id=?), NULL, (SELECT record_id FROM install_dir WHERE id=?), "
        "(SELECT record_id FROM package WHERE id=?));",
        {id, id, id});
    transaction.Commit();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <path> <id prefix> <count>\n", argv[0]);
        return 2;
    }
    const QString prefix = QString::fromUtf8(argv[2]);
    const int count = QString::fromUtf8(argv[3]).toInt();
    try {
        SqliteDatabase database(QString::fromUtf8(argv[1]), SqliteDatabase::ReadWrite);
        database.Open();
        for (int index = 0; index < count; ++index) {
            RecordComponent(database, QStringLiteral("%1-%2").arg(prefix).arg(index));
            // SQLite does not queue the writers that wait for its lock: one that took the lock again the
            // moment it let it go could keep another waiting past its time-out on a busy machine. A
            // package-manager run never writes back to back like this; a short pause gives the other its
            // turn.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    } catch (const SqliteException& error) {
        std::fprintf(stderr, "%s: %s (%d)\n", qPrintable(error.GetMessage()),
                     qPrintable(error.GetErrorText()), error.GetErrorCode());
        return 1;
    } catch (const CoreException& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.GetMessage()));
        return 1;
    }
    return 0;
}
