/*
 * Checks how the disk space of packages is summed per location. CollectRequiredSpace returns the
 * total of the one package it is given and adds its amounts to the caller's table, so calls for
 * several packages accumulate there.
 */
#include "core/packagemanager/sequence/CollectRequiredSpace.h"

#include "tests/support/ManifestReading.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using PackageManager::Sequence::CollectRequiredSpace;

namespace {

// The installSize text follows the type directly: it starts with a comma, or is empty for a
// package without sizes.
std::unique_ptr<DataModel::UnifiedPackageManifest> Package(const QString& id, const QString& installSize)
{
    return TestSupport::ReadJsonText(
        QStringLiteral(R"({"id": "%1", "version": "1.0", "type": "component"%2})").arg(id, installSize),
        &DataModel::DeserializeUnifiedPackageManifest);
}

} // namespace

TEST(CollectRequiredSpace, AddsEachLocationOfEveryPackageToTheTable)
{
    // The amount already present is kept: 5 + 100 + 40 gives 145. It is not part of the returned
    // totals, where the first package counts 100 + 7 + 3 = 110.
    QHash<QString, qint64> space = {{"[InstallDir]", 5}};
    const auto first = Package(
        "a", R"(, "installSize": {"installDir": 100, "additionalDirs": {"[TempDir]": 7, "/opt/shared": 3}})");
    const auto second =
        Package("b", R"(, "installSize": {"installDir": 40, "additionalDirs": {"[TempDir]": 1}})");

    EXPECT_EQ(CollectRequiredSpace(*first, space), 110);
    EXPECT_EQ(CollectRequiredSpace(*second, space), 41);
    const QHash<QString, qint64> expected = {{"[InstallDir]", 145}, {"[TempDir]", 8}, {"/opt/shared", 3}};
    EXPECT_EQ(space, expected);
}

TEST(CollectRequiredSpace, APackageWithoutFurtherLocationsAddsOnlyItsInstallationSize)
{
    QHash<QString, qint64> space;
    EXPECT_EQ(CollectRequiredSpace(*Package("a", R"(, "installSize": {"installDir": 2048})"), space), 2048);
    EXPECT_EQ(space, (QHash<QString, qint64>{{"[InstallDir]", 2048}}));
    EXPECT_EQ(CollectRequiredSpace(*Package("b", QString()), space), 0);
    EXPECT_EQ(space.value("[InstallDir]"), 2048);
}
