#include "core/utils/PathValidation.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolderTest.h"
#include "tests/support/TempSystemRoot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace BramoInstaller::Core::Utils;
using BramoInstaller::TestSupport::LogCapture;

namespace {

class PathValidationTest : public BramoInstaller::TestSupport::ScratchFolderTest
{
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(Path("real/sub")));
    }
    void Link(const QString& target, const QString& link) const
    {
        ASSERT_TRUE(QFile::link(Path(target), Path(link))) << link.toStdString();
    }
};

} // namespace

TEST(HasNotAllowedSymbols, RejectsSymbolsOnlyWhereNoOrdinaryPathHasThem)
{
    const struct
    {
        const char* path;
        bool rejected;
    } cases[] = {
        {"", false},
        {"C:/Program Files/App", false},
        {"C:\\Program Files\\App", false},
        {"\\\\server\\share\\dir", false},
        {"\\\\.\\device", false},
        {"/opt/my#app/%dir%", false},
        {"/home/user/My App (x86)/v1.2", false},
        {"/opt/x:y", false},
        {"/opt/\xC3\xA9:", false}, // é is no forbidden symbol, so it may stand before a colon
        {"\\\\?\\C:\\long", true},
        {"//?/C:/long", true},
        {"/opt/a::b", true},
        {"/opt/a#:b", true},
        {"/opt/a:#b", true},
        {"C:/x/\xE2\x82\xAC:", true}, // the euro sign is one
        {"/opt/a\n:", true},
        {"1:/x", true},
        {"#:/x", true},
        {"//#x", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HasNotAllowedSymbols(QString::fromUtf8(c.path)), c.rejected) << c.path;
    }
}

TEST(GetAbsoluteNativePath, ResolvesAgainstTheCurrentFolderAndRejectsForbiddenPaths)
{
    EXPECT_EQ(GetAbsoluteNativePath(QString()), QString());
    EXPECT_EQ(GetAbsoluteNativePath("\\\\?\\C:\\x"), QString());
    EXPECT_EQ(GetAbsoluteNativePath("/opt/a::b"), QString());
    EXPECT_EQ(GetAbsoluteNativePath("/opt//a/./b"), "/opt/a/b");
    EXPECT_EQ(GetAbsoluteNativePath("rel/x"), QDir::current().absoluteFilePath("rel/x"));
}

TEST_F(PathValidationTest, NearestLinkIsThePathItselfOrTheDeepestLinkingParent)
{
    Link("real", "link");
    EXPECT_EQ(GetNearestLink(QString()), QString());
    EXPECT_EQ(GetNearestLink(Path("real/sub/missing")), QString());
    EXPECT_EQ(GetNearestLink(Path("link")), Path("link"));
    EXPECT_EQ(GetNearestLink(Path("link/sub/missing")), Path("link"));
    EXPECT_EQ(GetNearestLink(Path("link/sub/./x/..")), Path("link"));
}

TEST_F(PathValidationTest, ADanglingLinkInAParentIsMaliciousWithItsLogLines)
{
    Link("gone", "dangling");
    const LogCapture log;
    const QString path = Path("dangling/below/it");
    EXPECT_TRUE(IsPathMaliciousRecursive(path));
    const QStringList lines = log.Lines();
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_TRUE(
        lines[0].endsWith(QStringLiteral("WARNING : IsPathMalicious: SymLink '%1' with non-existing target "
                                         "'%2' is malicious")
                              .arg(Path("dangling"), Path("gone"))))
        << lines[0].toStdString();
    EXPECT_TRUE(
        lines[1].endsWith(QStringLiteral("WARNING : IsPathMaliciousRecursive: %1 is malicious").arg(path)))
        << lines[1].toStdString();
}

TEST_F(PathValidationTest, PathsWithoutLinksOrWithLiveLinksAreNotMaliciousAndLogNothing)
{
    Link("real", "good");
    Link("good", "good-to-good");
    const LogCapture log;
    EXPECT_FALSE(IsPathMaliciousRecursive(QString()));
    EXPECT_FALSE(IsPathMalicious(QString()));
    EXPECT_FALSE(IsPathMaliciousRecursive(Path("real/sub")));
    EXPECT_FALSE(IsPathMaliciousRecursive(Path("not/there/at/all")));
    EXPECT_FALSE(IsPathMaliciousRecursive(Path("good/sub/not-yet-created")));
    EXPECT_FALSE(IsPathMaliciousRecursive(Path("good-to-good/sub")));
    EXPECT_TRUE(log.Lines().isEmpty()) << log.Lines().join('\n').toStdString();
}

TEST_F(PathValidationTest, LoopsAndChainsEndingNowhereAreMalicious)
{
    Link("loop-b", "loop-a");
    Link("loop-a", "loop-b");
    Link("real/vanished", "real/sub/to-vanished");
    Link("real/sub/to-vanished", "chain");
    Link("self", "self");

    EXPECT_TRUE(IsPathMaliciousRecursive(Path("loop-a/x")));
    EXPECT_TRUE(IsPathMalicious(Path("loop-b")));
    EXPECT_TRUE(IsPathMaliciousRecursive(Path("chain/file")));
    EXPECT_TRUE(IsPathMaliciousRecursive(Path("self")));
    // A link whose target is a file is live like any other.
    QFile file(Path("real/file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Link("real/file", "file-link");
    EXPECT_FALSE(IsPathMaliciousRecursive(Path("file-link")));
}

TEST(ClimbsOutOfItsFolder, OnlyADotDotThatLeavesTheNamedFolderClimbsOut)
{
    const struct
    {
        const char* path;
        bool climbs;
    } cases[] = {
        {"/srv/root/opt/product", false},
        {"/srv/root/../escaped", true},
        {"/srv/root/opt/a/../b", true},
        {"/srv/root/opt/a/b/./c", false},
        {"/../etc", false},
        {"../relative", true},
        {"/srv/root/opt/../../..", true},
        {"/srv/root/opt/..", true},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(BramoInstaller::Core::Utils::ClimbsOutOfItsFolder(QString::fromLatin1(testCase.path)),
                  testCase.climbs)
            << testCase.path;
    }
}

TEST(LiesOutsideSystemRoot, APathStaysBelowTheMovedRootOrTheUsersDataWhateverItsDotsAndLinks)
{
    BramoInstaller::TestSupport::TempSystemRoot machine;
    QTemporaryDir outside;
    ASSERT_TRUE(machine.IsValid() && outside.isValid());
    QDir().mkpath(machine.Path("opt"));
    ASSERT_TRUE(QFile::link(outside.path(), machine.Path("opt/planted")));
    using BramoInstaller::Core::Utils::LiesOutsideSystemRoot;
    EXPECT_FALSE(LiesOutsideSystemRoot(machine.Path("opt/product")));
    EXPECT_FALSE(LiesOutsideSystemRoot(machine.UserData() + "/product"));
    EXPECT_TRUE(LiesOutsideSystemRoot(machine.Path("opt/../../escaped")));
    EXPECT_TRUE(LiesOutsideSystemRoot(outside.filePath("product")));
    EXPECT_TRUE(LiesOutsideSystemRoot(machine.Path("opt/planted/product")));
    EXPECT_TRUE(LiesOutsideSystemRoot(machine.Root()));
}

TEST(IsPathMaliciousRecursive, ALinkBelowTheMovedRootThatLeadsOutOfItIsMaliciousWhereverItLiesOnThePath)
{
    BramoInstaller::TestSupport::TempSystemRoot machine;
    QTemporaryDir outside;
    ASSERT_TRUE(machine.IsValid() && outside.isValid());
    ASSERT_TRUE(QDir().mkpath(machine.Path("opt/inside")));
    ASSERT_TRUE(QDir().mkpath(outside.filePath("real")));
    ASSERT_TRUE(QFile::link(outside.filePath("real"), machine.Path("opt/planted")));
    ASSERT_TRUE(QFile::link(machine.Path("opt/inside"), machine.Path("opt/honest")));
    // A link outside the root is not the root's to judge; one that leads back in lands inside it.
    ASSERT_TRUE(QFile::link(machine.Path("opt/inside"), outside.filePath("back-in")));
    ASSERT_TRUE(QFile::link(outside.filePath("back-in"), machine.Path("opt/round-trip")));
    ASSERT_TRUE(QFile::link(outside.filePath("real"), outside.filePath("elsewhere")));

    const LogCapture log;
    const QString path = machine.Path("opt/planted/cache/file");
    EXPECT_TRUE(IsPathMaliciousRecursive(path));
    const QStringList lines = log.Lines();
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_TRUE(
        lines[0].endsWith(QStringLiteral("WARNING : IsPathMalicious: SymLink '%1' with target '%2' leads "
                                         "out of the system root and is malicious")
                              .arg(machine.Path("opt/planted"), outside.filePath("real"))))
        << lines[0].toStdString();
    EXPECT_TRUE(
        lines[1].endsWith(QStringLiteral("WARNING : IsPathMaliciousRecursive: %1 is malicious").arg(path)))
        << lines[1].toStdString();

    EXPECT_TRUE(IsPathMaliciousRecursive(machine.Path("opt/planted")));
    EXPECT_FALSE(IsPathMaliciousRecursive(machine.Path("opt/honest/cache")));
    EXPECT_FALSE(IsPathMaliciousRecursive(machine.Path("opt/round-trip/cache")));
    EXPECT_FALSE(IsPathMaliciousRecursive(outside.filePath("elsewhere/cache")));
}
