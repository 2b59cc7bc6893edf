#include "core/platform/KnownFolders.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using BramoInstaller::Platform::KnownFolders;

namespace {

// Restores an environment variable when the test ends.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const QByteArray& value)
        : name(name), had(qEnvironmentVariableIsSet(name)), previous(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        if (had) {
            qputenv(name, previous);
        } else {
            qunsetenv(name);
        }
    }

private:
    const char* name;
    bool had;
    QByteArray previous;
};

TEST(KnownFolders, MachineFoldersLieBelowTheSystemRoot)
{
    QTemporaryDir root;
    {
        ScopedEnvironment environment("BRAMO_SYSTEM_ROOT", (root.path() + "/./").toUtf8());
        EXPECT_EQ(KnownFolders::SystemRoot(), root.path());
        EXPECT_EQ(KnownFolders::MachineProgramData(), root.path() + "/var/lib");
        EXPECT_EQ(KnownFolders::MachineProgramFiles(), root.path() + "/opt");
    }
    ScopedEnvironment unset("BRAMO_SYSTEM_ROOT", QByteArray());
    EXPECT_EQ(KnownFolders::SystemRoot(), "/");
    EXPECT_EQ(KnownFolders::MachineProgramData(), "/var/lib");
}

TEST(KnownFolders, UserDataFollowsXdgDataHome)
{
    QTemporaryDir home;
    ScopedEnvironment environment("XDG_DATA_HOME", home.path().toUtf8());
    EXPECT_EQ(KnownFolders::UserData(), home.path());
}

} // namespace
