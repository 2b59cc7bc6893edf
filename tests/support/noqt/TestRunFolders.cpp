/*
 * Redirects a test run's temporary and runtime folders into one TemporaryFolder through
 * environment variables, which started programs can inherit. The variable named by RuntimeVariable
 * marks a run that is already redirected, and a process that finds it set leaves everything alone.
 * A non-null own therefore means that this process made the folders, and the leftover check
 * depends on it.
 */
#include "tests/support/noqt/TestRunFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace BramoInstaller::TestSupport::NoQt {

namespace {

const char* const RuntimeVariable = "BRAMO_TEST_RUNTIME_DIR";

// Another account that a test runs a program as (setpriv) must pass through to a folder made for it
// below, without seeing what else is there.
constexpr mode_t PassThrough = S_IRWXU | S_IXGRP | S_IXOTH;

class NothingLeftCheck : public ::testing::Environment
{
public:
    explicit NothingLeftCheck(const TestRunFolders& folders) : folders(folders) {}

    void TearDown() override
    {
        std::string names;
        for (const std::string& name : folders.LeftInTemporaryFolder())
            names += " " + name;
        EXPECT_TRUE(names.empty()) << "left in the temporary folder (TMPDIR " << std::getenv("TMPDIR")
                                   << "):" << names;
    }

private:
    // Held by reference, so the TestRunFolders object must outlive RUN_ALL_TESTS, which runs the
    // tear-down.
    const TestRunFolders& folders;
};

} // namespace

TestRunFolders::TestRunFolders()
{
    const char* inherited = std::getenv(RuntimeVariable);
    if (inherited && *inherited)
        return;
    auto folder = std::make_unique<TemporaryFolder>();
    if (!folder->IsValid())
        return;
    const std::string temporary = folder->Path("tmp");
    const std::string runtime = folder->Path("runtime");
    // mkdir's mode is cut by the umask: with 077, 0711 would become 0700, so chmod sets it again.
    // The runtime folder stays private to its owner. If a step fails, folder removes itself and
    // the environment is unchanged.
    if (::chmod(folder->FolderPath().c_str(), PassThrough) != 0 ||
        ::mkdir(temporary.c_str(), PassThrough) != 0 || ::chmod(temporary.c_str(), PassThrough) != 0 ||
        ::mkdir(runtime.c_str(), S_IRWXU) != 0)
        return;
    ::setenv("TMPDIR", temporary.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ::setenv(RuntimeVariable, runtime.c_str(), 1);
    own = std::move(folder);
}

void TestRunFolders::ExpectNothingLeftAfterTheTests()
{
    // GoogleTest takes ownership of the environment object and deletes it.
    if (own)
        ::testing::AddGlobalTestEnvironment(new NothingLeftCheck(*this));
}

std::vector<std::string> TestRunFolders::LeftInTemporaryFolder() const
{
    std::vector<std::string> names;
    if (!own)
        return names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(own->Path("tmp"), error))
        names.push_back(entry.path().filename().string());
    return names;
}

} // namespace BramoInstaller::TestSupport::NoQt
