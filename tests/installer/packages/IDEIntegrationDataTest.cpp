/*
 * Checks the bookkeeping of the versions, ranges and targets that an IDE integration is to cover.
 * Versions enter a list through the add methods and leave it when they are removed or reported as
 * missing or incomplete, so those reports act on what the getters return afterwards. Versions and
 * ranges are compared by meaning and not by spelling, which keeps each list free of repeats. Each
 * test starts from a fresh data object.
 */
#include "installer/packages/IDEIntegrationData.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace BramoInstaller;
using Core::Version;
using InstallClient::IDEIntegrationData;

namespace {

// Takes its list by value, so the caller's stays as it was; with it the test does not depend on
// the order in which the getter lists versions.
QList<Version> Sorted(QList<Version> versions)
{
    std::sort(versions.begin(), versions.end());
    return versions;
}

TEST(IDEIntegrationData, MissingAndIncompleteVersionsLeaveTheVersionsToIntegrateWith)
{
    IDEIntegrationData data;
    data.AddVisualStudioVersion(Version("17.0"), true);
    data.AddVisualStudioVersion(Version("16.0"), false);
    data.AddVisualStudioVersion(Version("15.0"), true);
    EXPECT_EQ(Sorted(data.GetVisualStudioVersions()),
              (QList<Version>{Version("15.0"), Version("16.0"), Version("17.0")}));
    EXPECT_TRUE(data.IsVisualStudioVersionLaunchable(Version("17.0")));
    EXPECT_FALSE(data.IsVisualStudioVersionLaunchable(Version("16.0")));
    // A version that was never added counts as not launchable.
    EXPECT_FALSE(data.IsVisualStudioVersionLaunchable(Version("14.0")));

    // Each report is made twice to show that a repeat adds no second entry. Afterwards 17.0 and
    // 16.0 have left the main list, and of the three versions 15.0 alone remains.
    data.AddMissingVisualStudioVersion(Version("17.0"));
    data.AddMissingVisualStudioVersion(Version("17.0"));
    data.AddIncompleteVisualStudioVersion(Version("16.0"));
    data.AddIncompleteVisualStudioVersion(Version("16.0"));
    EXPECT_EQ(data.GetMissingVisualStudioVersions(), QList<Version>{Version("17.0")});
    EXPECT_EQ(data.GetIncompleteVisualStudioVersions(), QList<Version>{Version("16.0")});
    EXPECT_EQ(data.GetVisualStudioVersions(), QList<Version>{Version("15.0")});

    // A missing version is never added back.
    data.AddVisualStudioVersion(Version("17.0"), true);
    EXPECT_EQ(data.GetVisualStudioVersions(), QList<Version>{Version("15.0")});
}

TEST(IDEIntegrationData, EqualVersionsWrittenApartAreOneKey)
{
    IDEIntegrationData data;
    data.AddVisualStudioBuildToolsVersion(Version("2022.0"), false);
    // Trailing zeros do not count: 2022.0, 2022.00, 2022 and 2022.0.0 all name one entry. The
    // second add therefore makes the existing entry launchable, and the removal below empties the
    // list.
    data.AddVisualStudioBuildToolsVersion(Version("2022.00"), true);
    EXPECT_EQ(data.GetVisualStudioBuildToolsVersions().size(), 1);
    EXPECT_TRUE(data.IsVisualStudioBuildToolsVersionLaunchable(Version("2022")));
    data.RemoveVisualStudioBuildToolsVersion(Version("2022.0.0"));
    EXPECT_TRUE(data.GetVisualStudioBuildToolsVersions().isEmpty());
}

TEST(IDEIntegrationData, RangesAndTargetsAreListedOnce)
{
    IDEIntegrationData data;
    // The first two texts differ by one space and give equal ranges, so three adds leave two
    // entries.
    for (const char* range : {"[4.20,5.0)", "[4.20, 5.0)", "[4.30,)"}) {
        data.AddEclipseVersionRange(Core::VersionRange(range));
        data.AddXcodeVersionRange(Core::VersionRange(range));
    }
    EXPECT_EQ(data.GetEclipseVersionRanges().size(), 2);
    EXPECT_EQ(data.GetXcodeVersionRanges().size(), 2);
    // The second 1 is dropped and the order of the first adds is kept, giving 1, 0.
    for (int target : {1, 0, 1}) {
        data.AddEclipsePluginTarget(target);
    }
    EXPECT_EQ(data.GetEclipsePluginTargets(), (QList<int>{1, 0}));
    // Nothing above sets a source or a node, so these are the values of an untouched object.
    EXPECT_EQ(data.GetEclipseSource(), DataModel::EclipseSource::None);
    EXPECT_EQ(data.GetXcodeSource(), DataModel::XCodeSource::None);
    EXPECT_EQ(data.GetEmbeddedEclipseNode(), nullptr);
}

} // namespace
