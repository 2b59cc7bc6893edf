/*
 * Checks that a component query against the cache database yields the install directory of a
 * match, or false when nothing matches. The first test fills a temporary database file with sample
 * rows, opens it for reading and runs a table of queries through Execute; the second passes no
 * database at all and asks through a manager. In both, a failed lookup must leave a log message as
 * well as the value false.
 */
#include "core/metavariables/UnifiedPackageDatabaseSearcher.h"
#include "core/cachedb/CacheDatabase.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "tests/support/CacheFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SqliteCli.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace BramoInstaller;
using namespace BramoInstaller::MetaVariables;
using Core::VersionRange;
using PackageManagerCommon::DB::CacheDatabase;
using TestSupport::LogCapture;

namespace {

TEST(UnifiedPackageDatabaseSearcher, AnswersTheInstallDirectoryOfTheFirstMatchingComponent)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cache.db");
    TestSupport::CreateCacheDatabase(path);
    TestSupport::RunSqlite(path, TestSupport::SampleRows);
    CacheDatabase database(path, CacheDatabase::Mode::Read);

    // Ranges use interval notation: [2.0,3.0) takes 2.0 but not 3.0, [1.0] takes exactly 1.0, and
    // [1.0,) has no upper limit.
    const struct
    {
        const char* id;
        const char* range;
        const char* language;
        const char* product;
        QVariant expected;
    } cases[] = {
        {"app", "[1.0,2.0)", "en", "prod", "/opt/one"},  {"app", "[2.0,3.0)", "en", "prod", "/opt/three"},
        {"app", "[1.0,2.0)", "en", "prod2", "/opt/one"}, {"app", "[2.0,3.0)", "en", "prod2", false},
        {"app", "[1.0,3.0)", "de", "prod", false},       {"app", "[1.6,3.0)", "", "", "/opt/three"},
        {"solo", "[1.0]", "", "", "/opt/one"},           {"ghost", "[1.0,)", "", "", false},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a "not found" message from an earlier row cannot satisfy
        // a later one.
        LogCapture log;
        UnifiedPackageDatabaseSearcher searcher(
            nullptr, {"where"}, QString::fromLatin1(c.id), VersionRange(QString::fromLatin1(c.range)),
            QString::fromLatin1(c.language), QString::fromLatin1(c.product), VersionRange(), QString(),
            &database);
        EXPECT_EQ(searcher.Execute("where"), (QHash<QString, QVariant>{{"where", c.expected}}))
            << c.id << " " << c.range << " " << c.product;
        if (c.expected == QVariant(false)) {
            EXPECT_TRUE(log.Contains(
                QStringLiteral("<MetaVariablesManager> Component named '%1' not found!").arg(c.id)));
        }
    }
}

TEST(UnifiedPackageDatabaseSearcher, WithoutADatabaseTheVariableIsFalse)
{
    LogCapture log;
    auto environment = std::make_shared<MetaVariablesManager>();
    environment->AddSearcher(std::make_shared<UnifiedPackageDatabaseSearcher>(
        environment.get(), QStringList{"where"}, "app", VersionRange(), "", "", VersionRange(), "", nullptr));
    // The variable is still defined, as false, so conditions that use it can be evaluated.
    EXPECT_EQ(environment->GetValue("where", false), QVariant(false));
    EXPECT_TRUE(
        log.Contains("<MetaVariablesManager> Can't execute UnifiedPackageDatabaseSearcher, because pointer "
                     "to dataBase is nullptr."));
}

} // namespace
