/*
 * Runs the query methods of CacheDatabase against a known set of rows and compares what they
 * return. SetUp makes the file, fills it from outside and creates a Read-mode object, whose
 * connection opens with the first query. Most component queries return RecordSets, which Describe
 * turns into sorted lines so that the order of rows does not matter. Some tests change the file
 * through RunSqlite between queries, and others check the logged SQL or the refusal of bad
 * arguments.
 */
#include "core/cachedb/CacheDatabase.h"
#include "core/exception/ArgumentException.h"
#include "tests/support/CacheFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SqliteCli.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>

using namespace BramoInstaller;
using namespace BramoInstaller::PackageManagerCommon::DB;
using TestSupport::RunSqlite;

namespace {

// Rows written by the sqlite3 program, read back by a Read-mode object as the installer does.
class CacheDatabaseQueriesTest : public ::testing::Test
{
protected:
    // The order matters: the rows need the tables, and a Read-mode object never creates a missing
    // file. Constructing the object does not open the file yet.
    void SetUp() override
    {
        path = dir.filePath("cache.db");
        TestSupport::CreateCacheDatabase(path);
        RunSqlite(path, TestSupport::SampleRows);
        database = std::make_unique<CacheDatabase>(path, CacheDatabase::Mode::Read);
    }

    // "component version/language -> parent id|install dir id|package id" of each set, sorted.
    static QStringList Describe(const RecordSets& sets)
    {
        // An empty field leaves its place empty, so a set without product reads "solo 1.0/ ->
        // |dir1|pkgA".
        QStringList lines;
        for (const auto& [component, parent, installDir, package] : sets) {
            lines.append(QStringLiteral("%1 %2/%3 -> %4|%5|%6")
                             .arg(component.GetId(), component.GetVersion(), component.GetLanguage(),
                                  parent.GetId(), installDir.GetId(), package.GetId()));
        }
        // Sorting goes by character code. "2" comes before "|", so lines with "prod2|" stand ahead
        // of those with "prod|", and the expected lists must be written that way.
        lines.sort();
        return lines;
    }

    QTemporaryDir dir;
    TestSupport::LogCapture log{true};
    QString path;
    std::unique_ptr<CacheDatabase> database;
};

TEST_F(CacheDatabaseQueriesTest, AllComponentsStateHasOneSetPerLinkWithAPackage)
{
    // The sample has seven links but gives six sets: the link of nopkg has no package and is left
    // out. App 1.5 appears twice because it is linked to two products.
    EXPECT_EQ(Describe(database->GetAllComponentsState()),
              (QStringList{"app 1.5/en -> prod2|dir1|pkgA", "app 1.5/en -> prod|dir1|pkgA",
                           "app 2.0/en -> prod|dir3|pkgB", "prod 2.0/ -> |dir1|pkgA",
                           "prod2 3.0/ -> |dir3|pkgB", "solo 1.0/ -> |dir1|pkgA"}));
}

TEST_F(CacheDatabaseQueriesTest, RecordSetsCarryEveryColumnOfTheirRows)
{
    const RecordSets sets = database->GetComponentsStateById("app", "2.0", "en");
    // Stops the test when nothing was found, since first() must not be called on an empty list.
    ASSERT_EQ(sets.size(), 1);
    const auto& [component, parent, installDir, package] = sets.first();
    EXPECT_EQ(component.GetRecordId(), 4u);
    EXPECT_EQ(component.GetType(), "component");
    EXPECT_EQ(parent.GetRecordId(), 2u);
    EXPECT_EQ(parent.GetVersion(), "2.0");
    EXPECT_EQ(installDir.GetRecordId(), 3u);
    EXPECT_EQ(installDir.GetPath(), "/opt/three");
    EXPECT_EQ(package.GetInstallerId(), "inst-2");
    EXPECT_EQ(package.GetInstallerCachePath(), "/cache/installer");
    EXPECT_EQ(package.GetDownloadCachePath(), "/cache/download");

    // Without a product the parent is an empty product.
    const RecordSets solo = database->GetComponentsStateById("solo", "1.0", "");
    ASSERT_EQ(solo.size(), 1);
    const Product& none = std::get<1>(solo.first());
    // Record id 0 marks "no row". The type cannot serve for that, because the empty product still
    // reports "product".
    EXPECT_EQ(none.GetRecordId(), 0u);
    EXPECT_TRUE(none.GetId().isEmpty());
    EXPECT_TRUE(none.GetVersion().isEmpty());
    EXPECT_EQ(none.GetType(), "product");

    EXPECT_TRUE(database->GetComponentsStateById("nopkg", "1.0", "").isEmpty()) << "a link without package";
    // An empty language is a value to match here, and app 1.5 has "en", so nothing is found.
    // FindComponentsState differs: there an empty argument means no condition.
    EXPECT_TRUE(database->GetComponentsStateById("app", "1.5", "").isEmpty());
}

TEST_F(CacheDatabaseQueriesTest, FindComponentsStateFiltersByEveryGivenValue)
{
    const struct
    {
        QStringList arguments; // version, language, parent id, parent version, parent language
        QStringList expected;
        // Part of the logged SQL with its values filled in. It shows which conditions the
        // arguments led to, including the case "de", where no product matches and the empty result
        // alone would not tell why.
        QString boundSql;
    } cases[] = {
        {{"", "", "", "", ""},
         {"app 1.5/en -> prod2|dir1|pkgA", "app 1.5/en -> prod|dir1|pkgA", "app 2.0/en -> prod|dir3|pkgB"},
         "WHERE component.id=='app'"},
        {{"1.5", "", "", "", ""},
         {"app 1.5/en -> prod2|dir1|pkgA", "app 1.5/en -> prod|dir1|pkgA"},
         "WHERE component.id=='app' AND component.version=='1.5'"},
        {{"", "", "prod", "", ""},
         {"app 1.5/en -> prod|dir1|pkgA", "app 2.0/en -> prod|dir3|pkgB"},
         "WHERE component.id=='app' AND parent.id=='prod'"},
        {{"", "", "", "", "de"}, {}, "WHERE component.id=='app' AND parent.language=='de'"},
        {{"2.0", "en", "prod", "2.0", ""},
         {"app 2.0/en -> prod|dir3|pkgB"},
         "AND component.version=='2.0' AND component.language=='en' AND parent.id=='prod' AND "
         "parent.version=='2.0'"},
    };
    for (const auto& testCase : cases) {
        const auto& a = testCase.arguments;
        // The id is always "app", so the first case, with five empty arguments, keeps only the id
        // condition and finds all three links of app.
        EXPECT_EQ(Describe(database->FindComponentsState("app", a[0], a[1], a[2], a[3], a[4])),
                  testCase.expected)
            << a.join(',').toStdString();
        EXPECT_TRUE(log.Contains(testCase.boundSql)) << testCase.boundSql.toStdString();
    }
}

TEST_F(CacheDatabaseQueriesTest, AQueryAskedAgainTakesItsNewValuesAndSeesWhatWasWrittenMeanwhile)
{
    // Varies the version only, so each call asks a query of the same shape with another value.
    const auto app = [this](const QString& version) {
        return Describe(database->FindComponentsState("app", version, "", "", "", ""));
    };
    const QStringList bothLinks{"app 1.5/en -> prod2|dir1|pkgA", "app 1.5/en -> prod|dir1|pkgA"};
    EXPECT_EQ(app("1.5"), bothLinks);
    // The same query with other values, and one of another shape in between.
    EXPECT_EQ(app("2.0"), QStringList{"app 2.0/en -> prod|dir3|pkgB"});
    // Filters by parent id instead of version, which makes a different query. It finds app 1.5 and
    // app 2.0 through prod.
    EXPECT_EQ(Describe(database->FindComponentsState("app", "", "", "prod", "", "")).size(), 2);
    // The value "2.0" from the earlier call must not linger when the first query shape is used
    // again.
    EXPECT_EQ(app("1.5"), bothLinks);
    // Another program writes at once: no query of this connection still holds the file.
    RunSqlite(path, "DELETE FROM component_owner WHERE component=1 AND product=3;");
    // Product 3 is prod2, so only the link to prod remains. The open connection sees the change at
    // once.
    EXPECT_EQ(app("1.5"), QStringList{"app 1.5/en -> prod|dir1|pkgA"});
    // A closed connection opens again on the next query, which is prepared on it anew.
    database->Close();
    RunSqlite(path, "DELETE FROM component_owner WHERE component=1;");
    // The last link of app 1.5 was deleted while the connection was closed. App 2.0 below is still
    // found, so the empty result comes from the data and not from a failed reopening.
    EXPECT_TRUE(app("1.5").isEmpty());
    EXPECT_EQ(app("2.0"), QStringList{"app 2.0/en -> prod|dir3|pkgB"});
}

TEST_F(CacheDatabaseQueriesTest, VersionRangesFilterComponentAndProductVersionsSeparately)
{
    using Core::VersionRange;
    // A default range sets no limit, so it stands for "do not filter by this version".
    const VersionRange any;
    const struct
    {
        // Square brackets include a bound and round ones exclude it: "[1.0,2.0)" takes 1.5 but not
        // 2.0. "[3.0,)" has no upper end, and "[2.0]" means exactly 2.0.
        VersionRange component;
        VersionRange parent;
        // Both ranges must hold for the same link. In the last case app 2.0 and prod2 3.0 both
        // exist, but app 2.0 is linked to prod only, so nothing remains.
        QStringList expected;
    } cases[] = {
        {any,
         any,
         {"app 1.5/en -> prod2|dir1|pkgA", "app 1.5/en -> prod|dir1|pkgA", "app 2.0/en -> prod|dir3|pkgB"}},
        {VersionRange("[1.0,2.0)"), any, {"app 1.5/en -> prod2|dir1|pkgA", "app 1.5/en -> prod|dir1|pkgA"}},
        {any, VersionRange("[3.0,)"), {"app 1.5/en -> prod2|dir1|pkgA"}},
        {VersionRange("[2.0]"), VersionRange("[2.0]"), {"app 2.0/en -> prod|dir3|pkgB"}},
        {VersionRange("[2.0]"), VersionRange("[3.0]"), {}},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(Describe(database->GetComponentsStateByVersionRange("app", testCase.component, "en", "",
                                                                      testCase.parent, "")),
                  testCase.expected)
            << testCase.component.ToString().toStdString() << " " << testCase.parent.ToString().toStdString();
    }
}

// A version text that is not a version costs its own row only.
TEST_F(CacheDatabaseQueriesTest, RowsWhoseVersionDoesNotParseAreSkipped)
{
    // Adds an app whose version is "abc", linked to prod, and a second solo, version 1.2, without
    // a product. The two checks below use one each.
    RunSqlite(path, "INSERT INTO component VALUES (7, 'app', 'abc', 'en', 'component');"
                    "INSERT INTO component_owner VALUES (7, 2, 1, 1);"
                    "INSERT INTO component VALUES (8, 'solo', '1.2', '', 'component');"
                    "INSERT INTO component_owner VALUES (8, NULL, 1, 1);");
    EXPECT_EQ(Describe(database->GetComponentsStateByVersionRange("app", Core::VersionRange("[1.0,)"), "", "",
                                                                  Core::VersionRange(), "")),
              (QStringList{"app 1.5/en -> prod2|dir1|pkgA", "app 1.5/en -> prod|dir1|pkgA",
                           "app 2.0/en -> prod|dir3|pkgB"}));
    // The row is dropped with a log line and no exception, so the three good rows still reach the
    // caller.
    EXPECT_TRUE(log.Contains("An error occurred while checking the component version!"));

    // Without a product there is no product version to lie in a range.
    EXPECT_EQ(Describe(database->GetComponentsStateByVersionRange("solo", Core::VersionRange(), "", "",
                                                                  Core::VersionRange("[1.0,)"), "")),
              QStringList{});
    EXPECT_TRUE(log.Contains("An error occurred while checking the product version!"));
    // With a default product range the missing product does no harm: solo 1.0 and solo 1.2 are
    // both returned.
    EXPECT_EQ(
        database
            ->GetComponentsStateByVersionRange("solo", Core::VersionRange(), "", "", Core::VersionRange(), "")
            .size(),
        2);
}

TEST_F(CacheDatabaseQueriesTest, ComponentQueriesRefuseAnEmptyIdBeforeOpening)
{
    // The file does not exist, so an attempt to open it would end in a different exception from
    // the one expected below.
    CacheDatabase missing(dir.filePath("missing.db"), CacheDatabase::Mode::Read);
    // The two lambdas have different types. Wrapping them in std::function lets them share one
    // list.
    for (const auto& call :
         {std::function<void()>([&] { missing.GetComponentsStateById("", "1", ""); }),
          std::function<void()>([&] { missing.FindComponentsState("", "", "", "", "", ""); })}) {
        try {
            call();
            ADD_FAILURE() << "an empty id was accepted";
        } catch (const Core::ArgumentException& error) {
            // Both methods report this same text, so the name in it does not tell which one was
            // called.
            EXPECT_EQ(error.GetMessage(), "GetComponentsStateById: id is empty or null");
        }
    }
    // A null database shows that the refused calls never created a connection.
    EXPECT_EQ(missing.GetDatabase(), nullptr);
}

TEST_F(CacheDatabaseQueriesTest, InstallDirectoriesAndPackages)
{
    const InstallDir dir3 = database->GetInstallDirById("dir3");
    EXPECT_EQ(dir3.GetRecordId(), 3u);
    EXPECT_EQ(dir3.GetPath(), "/opt/three");
    // The quotes are part of the id that is looked up. Pasted into the SQL text they would make
    // the condition true for each row, and some directory would come back.
    const InstallDir unknown = database->GetInstallDirById("nowhere' OR '1'='1");
    // An unknown id gives an empty object with record id 0 and not an exception, so callers have
    // to check the id.
    EXPECT_EQ(unknown.GetRecordId(), 0u);
    EXPECT_TRUE(unknown.GetPath().isEmpty());

    QStringList paths;
    for (const auto& installDir : database->GetAllInstallDirs()) {
        paths.append(installDir.GetPath());
    }
    paths.sort();
    EXPECT_EQ(paths, (QStringList{"/opt/one", "/opt/three"}));

    const auto packages = database->GetPackagesByInstallerId("inst-2");
    ASSERT_EQ(packages.size(), 1);
    EXPECT_EQ(packages.first().GetId(), "pkgB");
    EXPECT_EQ(packages.first().GetRecordId(), 2u);
    EXPECT_TRUE(database->GetPackagesByInstallerId("inst-9").isEmpty());
}

TEST_F(CacheDatabaseQueriesTest, ProductsInAnInstallDirectoryAreThoseLinkedToItOnly)
{
    const auto ids = [](const QList<Product>& products) {
        QStringList result;
        for (const auto& product : products) {
            // Gives lines such as "prod2#3", so that the record id is checked along with the name.
            result.append(QStringLiteral("%1#%2").arg(product.GetId()).arg(product.GetRecordId()));
        }
        return result;
    };
    // App 2.0 also lies in dir3 and belongs to prod, yet prod is not returned: only a product's
    // own link to the directory counts.
    EXPECT_EQ(ids(database->GetProductsInInstallDir(database->GetInstallDirById("dir3"))),
              QStringList{"prod2#3"});
    EXPECT_EQ(ids(database->GetProductsInInstallDir(database->GetInstallDirById("dir1"))),
              QStringList{"prod#2"});
    // A default InstallDir stands for no row, and the answer is an empty list, not an error.
    EXPECT_TRUE(database->GetProductsInInstallDir(InstallDir()).isEmpty());
}

TEST_F(CacheDatabaseQueriesTest, RecordsCountAcceptsOnlyTheTablesOfTheFile)
{
    // There are more links than components because app 1.5 has two of them.
    const std::pair<const char*, int> counts[] = {
        {"component", 6}, {"install_dir", 2}, {"package", 2}, {"component_owner", 7}, {"option", 1}};
    for (const auto& [table, expected] : counts) {
        EXPECT_EQ(database->GetRecordsCount(table), expected) << table;
    }
    RunSqlite(path, "DELETE FROM component_owner;");
    EXPECT_EQ(database->GetRecordsCount("component_owner"), 0);
    // A table name cannot be bound as a value, so the argument must be one of the known names. The
    // check of option at the end shows that the appended statement was not run.
    EXPECT_THROW(database->GetRecordsCount("component; DROP TABLE option"), Core::ArgumentException);
    // This table exists in every SQLite file, so existing is not enough for a name to be accepted.
    EXPECT_THROW(database->GetRecordsCount("sqlite_master"), Core::ArgumentException);
    EXPECT_EQ(database->GetRecordsCount("option"), 1);
}

TEST_F(CacheDatabaseQueriesTest, GetComponentStateTellsWhetherAnythingWasFound)
{
    ComponentState state;
    GetComponentState(*database, "prod", "2.0", "", state);
    EXPECT_TRUE(state.found);
    EXPECT_EQ(state.records.size(), 1);
    // Reuses the filled state on purpose: a search without a result must reset both found and
    // records, or the hit from before would remain.
    GetComponentState(*database, "prod", "9.9", "", state);
    EXPECT_FALSE(state.found);
    EXPECT_TRUE(state.records.isEmpty());
}

} // namespace
