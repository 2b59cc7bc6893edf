#include "util/PersistentId.h"
#include "util/TimePoint.h"

#include "tests/support/QarvSandbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

using namespace BramoInstaller::Qarv;
using BramoInstaller::TestSupport::QarvSandbox;

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::trunc) << text;
}

bool exists(const std::string& path)
{
    struct stat info
    {
    };
    return ::lstat(path.c_str(), &info) == 0;
}

const std::regex kIdPattern("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");

class PersistentIdTest : public ::testing::Test
{
protected:
    std::string IdFile(const std::string& name) const { return sandbox.LibraryFolder() + "/" + name; }

    QarvSandbox sandbox;
};

TEST_F(PersistentIdTest, NewIdsMatchThePatternAreStoredWithoutLineEndAndDiffer)
{
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = make_new_uuid();
        ASSERT_TRUE(std::regex_match(id, kIdPattern)) << id;
        ASSERT_TRUE(is_valid_id(id));
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);

    const std::string stored = get_persistent_id("Studio_client_id", kIDRotationPolicyNever);
    EXPECT_TRUE(std::regex_match(stored, kIdPattern));
    EXPECT_EQ(readFile(IdFile("Studio_client_id")), stored);
    EXPECT_EQ(get_persistent_id("Studio_client_id", kIDRotationPolicyMonthly), stored);
    EXPECT_NE(sandbox.Log().find("Using existing config: Studio_client_id = " + stored), std::string::npos);
}

TEST_F(PersistentIdTest, IdTextsAreCheckedAgainstThePattern)
{
    const struct
    {
        const char* text;
        bool valid;
    } cases[] = {
        {"0123ABCD-4567-89EF-0000-FFFFFFFFFFFF", true},   {"00000000-0000-0000-0000-000000000000", true},
        {"0123abcd-4567-89EF-0000-FFFFFFFFFFFF", false}, // lower-case digits
        {"0123ABCD-4567-89EF-0000-FFFFFFFFFFF", false},  // one digit short
        {"0123ABCD-4567-89EF-0000-FFFFFFFFFFFFF", false}, {"0123ABCD+4567-89EF-0000-FFFFFFFFFFFF", false},
        {"0123ABCG-4567-89EF-0000-FFFFFFFFFFFF", false},  {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_valid_id(c.text), c.valid) << c.text;
}

TEST_F(PersistentIdTest, StoredFilesAreReadReplacedWhenCorruptAndKeptAfterALineEnd)
{
    get_persistent_path("x"); // makes the folder
    const std::string valid = "0123ABCD-4567-89EF-0000-FFFFFFFFFFFF";
    writeFile(IdFile("with_line_end"), valid + "\nmore\n");
    EXPECT_EQ(get_persistent_id("with_line_end", kIDRotationPolicyNever), valid);

    writeFile(IdFile("lower_case"), "0123abcd-4567-89ef-0000-ffffffffffff");
    const std::string replaced = get_persistent_id("lower_case", kIDRotationPolicyNever);
    EXPECT_TRUE(is_valid_id(replaced));
    EXPECT_EQ(readFile(IdFile("lower_case")), replaced);
    EXPECT_NE(sandbox.Log().find("Existing user id is corrupted, generating a new user id."),
              std::string::npos);
}

TEST_F(PersistentIdTest, RotationReplacesAnIdOnceItsPeriodHasPassed)
{
    const TimePoint now = TimePoint(std::chrono::seconds(1800000000));
    set_clock_for_testing([now] { return now; });
    const struct
    {
        IDRotationPolicy rotation;
        std::chrono::seconds age;
        bool replaced;
    } cases[] = {
        {kIDRotationPolicyDaily, std::chrono::hours(23) + std::chrono::minutes(59), false},
        {kIDRotationPolicyDaily, std::chrono::hours(24), true},
        {kIDRotationPolicyWeekly, std::chrono::hours(7 * 24 - 1), false},
        {kIDRotationPolicyWeekly, std::chrono::hours(7 * 24), true},
        {kIDRotationPolicyMonthly, std::chrono::hours(671), false},
        {kIDRotationPolicyMonthly, std::chrono::hours(672), true},
        {kIDRotationPolicyNever, std::chrono::hours(24 * 3650), false},
        {static_cast<IDRotationPolicy>(7), std::chrono::hours(24 * 3650), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rotation) + " after " + std::to_string(c.age.count()) + " s");
        sandbox.ClearLog();
        const std::string first = generate_new_persistent_id("rotating");
        ASSERT_TRUE(set_file_last_write_time(IdFile("rotating"), now - c.age));
        const std::string second = get_persistent_id("rotating", c.rotation);
        EXPECT_EQ(second != first, c.replaced);
        EXPECT_TRUE(is_valid_id(second));
        EXPECT_EQ(sandbox.Log().find("Config expired on: ") != std::string::npos, c.replaced);
    }
}

TEST_F(PersistentIdTest, ForgettingDeletesTheFileThatGettingWrote)
{
    for (const std::string name : {"Studio_client_id", "client_id"}) {
        get_persistent_id(name, kIDRotationPolicyNever);
        ASSERT_TRUE(exists(IdFile(name)));
        EXPECT_TRUE(forget_persistent_id(name));
        EXPECT_FALSE(exists(IdFile(name)));
        EXPECT_FALSE(forget_persistent_id(name));
    }
}

TEST_F(PersistentIdTest, NamesThatAreNoPlainFileNameTouchNothingOutsideTheFolder)
{
    get_persistent_path("x");
    const std::string outside = sandbox.Path("outside");
    writeFile(outside, "keep");
    const std::vector<std::string> names = {
        "",     ".",    "..",        "../outside", "a/b",
        "a\\b", "a..b", "tab\there", "new\nline",  sandbox.Path("outside")};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(get_persistent_path(name), "");
        EXPECT_EQ(get_persistent_id(name, kIDRotationPolicyDaily), kNilId);
        EXPECT_EQ(generate_new_persistent_id(name), kNilId);
        EXPECT_FALSE(forget_persistent_id(name));
    }
    EXPECT_EQ(readFile(outside), "keep");
}

TEST_F(PersistentIdTest, LinksAndFoldersAtAnIdsPathAreNeitherReadNorWritten)
{
    get_persistent_path("x");
    const std::string target = sandbox.Path("target");
    writeFile(target, "0123ABCD-4567-89EF-0000-FFFFFFFFFFFF");
    ASSERT_EQ(::symlink(target.c_str(), IdFile("linked").c_str()), 0);
    ASSERT_EQ(::mkdir(IdFile("folder").c_str(), 0700), 0);

    EXPECT_EQ(get_persistent_id("linked", kIDRotationPolicyNever), kNilId);
    EXPECT_EQ(get_persistent_id("folder", kIDRotationPolicyNever), kNilId);
    EXPECT_EQ(readFile(target), "0123ABCD-4567-89EF-0000-FFFFFFFFFFFF");
}

TEST_F(PersistentIdTest, WithoutAWritableFolderEveryIdIsTheNilId)
{
    sandbox.Environment().Set("XDG_DATA_HOME", sandbox.Path("file"));
    sandbox.Environment().Unset("HOME");
    writeFile(sandbox.Path("file"), "a file where the folder should go");
    EXPECT_EQ(get_persistent_id("Studio_client_id", kIDRotationPolicyNever), kNilId);
    EXPECT_NE(sandbox.Log().find("Exception in get_persistent_path: "), std::string::npos);

    sandbox.Environment().Unset("XDG_DATA_HOME");
    EXPECT_EQ(get_config_directory(), "");
    EXPECT_EQ(generate_new_persistent_id("Studio_client_id"), kNilId);
}

} // namespace
