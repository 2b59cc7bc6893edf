/*
 * Checks that the machine and user folders lie below a temporary system root while one is in
 * force, and that the machine folders become fixed absolute paths once it is gone.
 */
#include "core/platform/KnownFolders.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempSystemRoot.h"

#include <gtest/gtest.h>

using BramoInstaller::Platform::KnownFolders;
using namespace BramoInstaller::TestSupport;

namespace {

TEST(KnownFolders, MachineAndUserFoldersFollowTheirRoots)
{
    {
        TempSystemRoot root;
        ASSERT_TRUE(root.IsValid());
        EXPECT_EQ(KnownFolders::SystemRoot(), root.Root());
        EXPECT_EQ(KnownFolders::MachineProgramData(), root.Path("var/lib"));
        EXPECT_EQ(KnownFolders::MachineProgramFiles(), root.Path("opt"));
        EXPECT_EQ(KnownFolders::UserData(), root.UserData());
    }
    ScopedEnvironment environment;
    // Cleared explicitly, because the environment the tests run in may set it.
    environment.Unset("BRAMO_SYSTEM_ROOT");
    EXPECT_EQ(KnownFolders::SystemRoot(), "/");
    EXPECT_EQ(KnownFolders::MachineProgramData(), "/var/lib");
    EXPECT_EQ(KnownFolders::MachineProgramFiles(), "/opt");
}

} // namespace
