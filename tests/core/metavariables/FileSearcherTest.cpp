/*
 * Runs a FileSearcher against real files in a temporary directory, mostly through a
 * MetaVariablesManager that holds InstallDir. The fixture registers a new searcher for the
 * variable found and reads that variable back, so marker resolution, wildcards, version filtering
 * and the environment's storage are exercised together. Several matches come back as one text
 * joined with semicolons, and no match comes back as a null value.
 */
#include "core/metavariables/FileSearcher.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PeFixture.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace BramoInstaller;
using namespace BramoInstaller::MetaVariables;
using Core::VersionRange;

namespace {

class FileSearcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        environment->SetValue("InstallDir", dir.path());
    }

    QString Path(const QString& relative) const { return QDir::toNativeSeparators(dir.filePath(relative)); }

    // May be called repeatedly in one test: the searcher added last takes over the name, so an
    // answer stored for an earlier pattern must not show through.
    QVariant Search(const QString& pattern, const VersionRange& range = VersionRange())
    {
        environment->AddSearcher(
            std::make_shared<FileSearcher>(environment.get(), QStringList{"found"}, pattern, range));
        return environment->GetValue("found", false);
    }

    QTemporaryDir dir;
    std::shared_ptr<MetaVariablesManager> environment = std::make_shared<MetaVariablesManager>();
};

TEST_F(FileSearcherTest, APatternAnswersEveryMatchJoinedInNameOrder)
{
    // tool2 is written before tool1, so the expected order cannot come from creation order. The
    // other two files each miss one half of the pattern, the name or the extension.
    TestSupport::WriteFile(dir.filePath("bin/tool2.exe"), "two");
    TestSupport::WriteFile(dir.filePath("bin/tool1.exe"), "one");
    TestSupport::WriteFile(dir.filePath("bin/other.exe"), "other");
    TestSupport::WriteFile(dir.filePath("bin/tool1.txt"), "text");

    EXPECT_EQ(Search("[InstallDir]/bin/tool*.exe"), Path("bin/tool1.exe") + ";" + Path("bin/tool2.exe"));
}

TEST_F(FileSearcherTest, VersionRangesCheckFilesButNeverDirectories)
{
    TestSupport::BuildPeWithFileVersion(dir.filePath("lib/versioned.dll"), {2, 1, 0, 0});
    TestSupport::WriteFile(dir.filePath("lib/plain.dll"), "no resource");
    ASSERT_TRUE(QDir(dir.path()).mkpath("lib/folder.dll"));
    const struct
    {
        const char* name;
        const char* range; // empty: the any-version range
        bool found;
    } cases[] = {
        {"versioned.dll", "[2.0,3.0)", true}, {"versioned.dll", "[3.0,)", false},
        {"plain.dll", "[1.0,)", false},       {"plain.dll", "", true},
        {"folder.dll", "[9.0,)", true},
    };
    for (const auto& c : cases) {
        // An empty text selects the default range, which plain.dll passes although it has no
        // version to compare.
        const VersionRange range = *c.range ? VersionRange(QString::fromLatin1(c.range)) : VersionRange();
        const QVariant value = Search(QStringLiteral("[InstallDir]/lib/%1").arg(c.name), range);
        EXPECT_EQ(value.isNull(), !c.found) << c.name << " " << c.range;
        if (c.found) {
            EXPECT_EQ(value.toString(), Path(QStringLiteral("lib/%1").arg(c.name)));
        }
    }
}

TEST_F(FileSearcherTest, NoMatchOrAnUnresolvedMarkerLeavesTheVariableUndefined)
{
    for (const char* pattern : {"[InstallDir]/nothing*", "[Unknown]/tool.exe"}) {
        FileSearcher searcher(environment.get(), {"found"}, QString::fromLatin1(pattern), VersionRange());
        EXPECT_TRUE(searcher.Execute("found").isEmpty()) << pattern;
    }
    environment->AddSearcher(std::make_shared<FileSearcher>(environment.get(), QStringList{"found"},
                                                            "[InstallDir]/none", VersionRange()));
    // Starts as true so that the final check proves the call itself cleared it.
    bool ok = true;
    environment->ResolveAllNames("[found]", ok);
    EXPECT_FALSE(ok);
}

} // namespace
