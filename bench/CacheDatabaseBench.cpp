// The all-components-state query of the cache database over 100,000 owner links, and beside it the
// same join run by the sqlite3 program on the same file (process start included; the CLI must be on
// PATH). BENCH_CACHE_DATABASE reuses a file made by an earlier run.
#include "core/cachedb/CacheDatabase.h"
#include "core/database/SqliteDatabase.h"
#include "core/database/SqliteStatement.h"
#include "core/database/SqliteTransaction.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace BramoInstaller;
using namespace BramoInstaller::PackageManagerCommon::DB;

namespace {

// Both benchmarks read the one database file that BenchFile() returns: one through the
// CacheDatabase class, the other by handing the equivalent SQL to a sqlite3 process. Fill()
// creates that file when it does not exist yet, opening it first as a cache database and then as a
// plain SQLite database for the bulk inserts. This constant is the row count the query must return
// and the basis of both item rates; the script below spells the same 100000 out as a literal, so
// the two must change together.
constexpr int Links = 100000;

// Every link: its own component and package, products and directories shared by 100 links each.
const char* const FillScript = R"(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
INSERT INTO component(record_id, id, version, language, type) SELECT i, 'component-' || i, '1.0', 'en', 'component' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
INSERT INTO component(record_id, id, version, language, type) SELECT 100000 + i, 'product-' || i, '2.0', '', 'product' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
INSERT INTO install_dir(record_id, id, path) SELECT i, 'dir-' || i, '/opt/product-' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
INSERT INTO package SELECT i, 'package-' || i, '1.0', 'installer', '/cache/installer', '/cache/download' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
INSERT INTO component_owner SELECT i, 100000 + (i % 1000) + 1, (i % 1000) + 1, i FROM n;
)";

QString Fill(const QString& path)
{
    {
        // The script only inserts and creates no tables, so this opening has to come first. The
        // temporary object is gone before the file is opened a second time.
        CacheDatabase(path, CacheDatabase::Mode::ReadWrite).Open();
    }
    Core::Database::SqliteDatabase database(path, Core::Database::SqliteDatabase::ReadWrite);
    database.Open();
    Core::Database::SqliteTransaction transaction(database);
    // One transaction spans all five inserts. Component ids take 1 to 100000 and products 100001
    // to 101000, so they share a table without clashing. Link 1 gets product 100002 and directory
    // 2, while link 1000 wraps round to product 100001 and directory 1.
    database.CreateStatement().Execute(QString::fromLatin1(FillScript));
    transaction.Commit();
    return path;
}

const QString& BenchFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const char* given = std::getenv("BENCH_CACHE_DATABASE");
        const QString p = given != nullptr ? QString::fromLocal8Bit(given) : dir.filePath("cache.db");
        // An existing file is used as it stands, so it must already hold the expected number of
        // links. A given path with no file is filled there and, lying outside the temporary
        // folder, stays for later runs.
        if (!QFileInfo::exists(p)) {
            Fill(p);
        }
        std::fprintf(stderr, "benchmark database: %s\n", qPrintable(p));
        return p;
    }();
    return path;
}

// The statement the query runs, for the sqlite3 program.
QString ComponentStateJoin()
{
    // The component table is joined twice, the second time as parent for the owning product. The
    // LEFT JOIN keeps a link that has no product, with nulls in the parent columns. The
    // four-argument arg() substitutes in a single pass, so a percent sign in one column list
    // cannot be taken for a placeholder.
    return QStringLiteral("SELECT %1, %2, %3, %4 FROM component"
                          " INNER JOIN component_owner ON component.record_id=component_owner.component"
                          " INNER JOIN package ON package.record_id=component_owner.package"
                          " INNER JOIN install_dir ON install_dir.record_id=component_owner.install_dir"
                          " LEFT JOIN component AS parent ON parent.record_id=component_owner.product;")
        .arg(Component().GetColumnList("component"), Product().GetColumnList("parent"),
             InstallDir().GetColumnList("install_dir"), PackageRecord().GetColumnList("package"));
}

void BM_GetAllComponentsState(benchmark::State& state)
{
    CacheDatabase database(BenchFile(), CacheDatabase::Mode::Read);
    for (auto _ : state) {
        const RecordSets sets = database.GetAllComponentsState();
        // Each link joins exactly one component, package and directory in the generated data, so
        // the result has one row per link.
        if (sets.size() != Links) {
            state.SkipWithError("wrong number of rows");
        }
        benchmark::DoNotOptimize(sets);
    }
    state.SetItemsProcessed(state.iterations() * Links);
}

void BM_SqliteCliJoin(benchmark::State& state)
{
    const QString sql = ComponentStateJoin();
    for (auto _ : state) {
        QProcess cli;
        cli.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), BenchFile(), sql});
        // The limit is in milliseconds, two minutes in all. Waiting for the process to finish puts
        // its start, the query and the printing of the rows inside the measured time.
        if (!cli.waitForFinished(120000) || cli.exitCode() != 0) {
            state.SkipWithError("sqlite3 failed");
        }
        benchmark::DoNotOptimize(cli.readAllStandardOutput());
    }
    state.SetItemsProcessed(state.iterations() * Links);
}

} // namespace

// No iteration count is fixed here, so the library repeats each benchmark until its timing is long
// enough.
BENCHMARK(BM_GetAllComponentsState)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteCliJoin)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
