/*
 * Checks which searcher class CreateSearcher picks for a detection record, and that the chosen
 * object then answers through a MetaVariablesManager. A record starts as JSON text, is read into a
 * DataModel::Searcher and handed to the factory; the result is either examined for its dynamic
 * type or added to the fixture's environment and asked with GetValue. The searcher has to be added
 * before its variable is asked for. gtest builds a new fixture object per test, so no searcher or
 * value carries over.
 */
#include "core/metavariables/SearcherFactory.h"
#include "core/cachedb/CacheDatabase.h"
#include "core/manifest/reader/SearcherReader.h"
#include "core/metavariables/CustomSearcher.h"
#include "core/metavariables/FileSearcher.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/metavariables/MsiDatabaseSearcher.h"
#include "core/metavariables/RegistrySearcher.h"
#include "core/metavariables/UnifiedPackageDatabaseSearcher.h"
#include "tests/support/CacheFiles.h"
#include "tests/support/JsonReadOutcome.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SqliteCli.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace BramoInstaller;
using namespace BramoInstaller::MetaVariables;
using PackageManagerCommon::DB::CacheDatabase;

namespace {

DataModel::Searcher Record(const char* json)
{
    return TestSupport::ReadValidJsonText(QString::fromUtf8(json), &DataModel::DeserializeSearcher);
}

// dynamic_cast on a null pointer yields null, so a record for which the factory returned nothing
// counts as false here instead of crashing.
template <typename T> bool Is(const std::shared_ptr<ISearcher>& searcher)
{
    return dynamic_cast<T*>(searcher.get()) != nullptr;
}

class SearcherFactoryTest : public ::testing::Test
{
protected:
    std::shared_ptr<ISearcher> Create(const char* json, CacheDatabase* database = nullptr)
    {
        return CreateSearcher(environment.get(), Record(json), {}, database);
    }

    TestSupport::TempSystemRoot root;
    std::shared_ptr<MetaVariablesManager> environment = std::make_shared<MetaVariablesManager>();
};

TEST_F(SearcherFactoryTest, TheRecordsKindChoosesTheSearcher)
{
    // Where a record carries two keys, one takes precedence: fileName and customFileName win over
    // registryKey, and msiUpgradeCode wins over rpmName.
    EXPECT_TRUE(Is<FileSearcher>(
        Create(R"({"id":"v","fileName":"/opt/tool","registryKey":"HKEY_LOCAL_MACHINE\\A"})")));
    EXPECT_TRUE(Is<CustomSearcher>(Create(R"({"id":"v","customFileName":"probe","registryKey":"HKLM\\A"})")));
    EXPECT_TRUE(Is<RegistrySearcher>(Create(R"({"id":"v","registryKey":"HKEY_LOCAL_MACHINE\\A"})")));
    EXPECT_TRUE(Is<RegistrySearcher>(Create(R"({"id":"v","rpmName":"gtk3"})")));
    EXPECT_TRUE(Is<UnifiedPackageDatabaseSearcher>(Create(R"({"id":"v","upName":"app"})")));
    EXPECT_TRUE(Is<MsiDatabaseSearcher>(
        Create(R"({"id":"v","msiUpgradeCode":"{0F8FAD5B-D9CB-469F-A165-70867728950E}","rpmName":"gtk3"})")));
    EXPECT_EQ(Create(R"({"id":"v","graphUpName":"app"})"), nullptr);
    EXPECT_EQ(Create(R"({"id":"v"})"), nullptr);
}

TEST_F(SearcherFactoryTest, ARecordWithAFileNameAndARegistryKeyFindsTheFile)
{
    QTemporaryDir dir;
    TestSupport::WriteFile(dir.filePath("tool"), "x");
    const QString json =
        QStringLiteral(R"({"id":"tool","fileName":"%1/to*","registryKey":"HKEY_LOCAL_MACHINE\\Nowhere"})")
            .arg(dir.path());
    environment->AddSearcher(
        CreateSearcher(environment.get(),
                       TestSupport::ReadValidJsonText(json, &DataModel::DeserializeSearcher), {}, nullptr));
    // The pattern ends in to*, yet the value is the full path of the file it matched.
    EXPECT_EQ(environment->GetValue("tool", false), dir.filePath("tool"));
}

TEST_F(SearcherFactoryTest, ADebRecordGetsARegistrySearcherWhoseVariablesAreFalse)
{
    TestSupport::LogCapture log;
    const auto searcher = Create(R"({"id":["gtk","gtk2"],"debName":"libgtk-3-0"})");
    ASSERT_TRUE(Is<RegistrySearcher>(searcher));
    // Fatal on purpose: first() below must not be called on an empty list.
    ASSERT_EQ(searcher->GetVariableIds().size(), 2);
    EXPECT_TRUE(searcher->GetVariableIds().first().isRefreshable);
    environment->AddSearcher(searcher);
    EXPECT_EQ(environment->GetValue("gtk2", false), QVariant(false));
    EXPECT_TRUE(log.Contains("<MetaVariablesManager> Key '' does not exist"));
}

TEST_F(SearcherFactoryTest, AUnifiedPackageRecordAnswersFromTheCacheDatabase)
{
    const QString path = root.Path("cache.db");
    TestSupport::CreateCacheDatabase(path);
    TestSupport::RunSqlite(path, TestSupport::SampleRows);
    CacheDatabase database(path, CacheDatabase::Mode::Read);
    // The raw string needs its own delimiter j, because the range [2.0,3.0) followed by a quote
    // would otherwise end the literal early.
    environment->AddSearcher(Create(
        R"j({"id":"appDir","upName":"app","upVersion":"[2.0,3.0)","upProductName":"prod"})j", &database));
    EXPECT_EQ(environment->GetValue("appDir", false), "/opt/three");
}

} // namespace
