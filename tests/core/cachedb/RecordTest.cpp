/*
 * Checks how cache database records list their columns for a query and fill themselves from a
 * result row. The alias given to GetColumnList becomes the prefix of the column names in the
 * result, and the record constructor takes the same text to pick out its own values. One joined
 * row can therefore fill several records.
 */
#include "core/cachedb/Component.h"
#include "core/cachedb/InstallDir.h"
#include "core/cachedb/PackageRecord.h"
#include "core/cachedb/Product.h"

#include <gtest/gtest.h>

using namespace BramoInstaller::PackageManagerCommon::DB;
using BramoInstaller::Core::Database::SqliteRecord;

namespace {

TEST(Record, ColumnListsFollowTheKeyOrderWithAndWithoutAlias)
{
    EXPECT_EQ(Component().GetColumnList("component"),
              "component.id AS component_id,component.language AS component_language,"
              "component.record_id AS component_record_id,component.type AS component_type,"
              "component.version AS component_version");
    EXPECT_EQ(PackageRecord().GetColumnList(""),
              "download_cache_path,id,installer_cache_path,installer_id,record_id,version");
    EXPECT_EQ(InstallDir().GetColumnList(""), "id,path,record_id");
}

TEST(Record, RowsFillOnlyTheKeysOfTheirPrefix)
{
    const SqliteRecord row{{"parent_id", "p"},
                           {"component_id", "c"},
                           {"parent_record_id", qint64(12)},
                           {"parent_type", "component"},
                           {"parent_unknown", "ignored"}};
    // Only the parent_ keys count here, so component_id does not leak into this record. The
    // parent_type value "component" is passed over, and the unknown key is dropped.
    const Product parent(row, "parent");
    EXPECT_EQ(parent.GetId(), "p");
    EXPECT_EQ(parent.GetRecordId(), 12u);
    EXPECT_EQ(parent.GetType(), "product") << "a product stays a product";
    EXPECT_TRUE(parent.GetVersion().isEmpty());
    EXPECT_TRUE(parent.GetValue("unknown").isNull());

    const Component component(row, "component");
    EXPECT_EQ(component.GetId(), "c");
    // The row has no component_record_id, and a missing number reads as 0.
    EXPECT_EQ(component.GetRecordId(), 0u);
}

TEST(Record, RecordIdsThatAreNotNumbersReadAsZeroAndCopiesKeepTheirValues)
{
    InstallDir dir(SqliteRecord{{"record_id", "abc"}, {"id", "d"}}, "");
    EXPECT_EQ(dir.GetRecordId(), 0u);
    InstallDir copy = dir;
    copy.SetId("other");
    EXPECT_EQ(dir.GetId(), "d");
    EXPECT_EQ(copy.GetId(), "other");
}

} // namespace
