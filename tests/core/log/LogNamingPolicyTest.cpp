/*
 * Checks how the naming policies turn a requested path into the path of a log file. The direct
 * policy hands the path back, while the unified one builds a name from its own names, the base
 * name of the request and a timestamp, and picks the folder. The timestamp and the run's folder
 * belong to the policy object and pass to its clones, whereas the setters change the paths built
 * afterwards. Nearly all checks compare strings, so no log file has to exist.
 */
#include "core/exception/LogicErrorException.h"
#include "core/log/LogNamingPolicyDirect.h"
#include "core/log/LogNamingPolicyUnified.h"
#include "core/utils/PathUtils.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace BramoInstaller::Core;

namespace {
const QString stamp = QStringLiteral(R"(\d{4}\.\d{2}\.\d{2}\.\d{2}\.\d{2}\.\d{2}\.\d{3})");

// Returns the timestamp without the three digits that follow it:
// "installer.a.2025.01.02.03.04.05.678123.log" gives "2025.01.02.03.04.05.678". A name that does
// not end this way gives an empty string.
QString Stamp(const QString& fileName)
{
    const auto match = QRegularExpression("(" + stamp + R"()\d{3}\.log$)").match(fileName);
    return match.hasMatch() ? match.captured(1) : QString();
}
} // namespace

TEST(LogNamingPolicyDirect, ReturnsThePathUnchanged)
{
    const LogNamingPolicyDirect direct;
    EXPECT_EQ(direct.BuildPath(QString()), QString());
    EXPECT_EQ(direct.BuildPath("/a/b.log"), "/a/b.log");
    EXPECT_EQ(direct.Clone()->BuildPath("x"), "x");
}

TEST(LogNamingPolicyUnified, FileNamesFollowTheGrammar)
{
    // Only the last suffix is dropped from the requested name, so "install.pkg.1.0.log" keeps
    // "install.pkg.1.0". A path ending in a slash has no file name and adds nothing, and an empty
    // part leaves no stray dot.
    const struct
    {
        const char* name;
        const char* path;
        const char* expectedPrefix;
    } cases[] = {
        {"", "", ""},
        {"installer", "", "installer."},
        {"installer", "install.pkg.1.0.log", "installer.install.pkg.1.0."},
        {"", "/some/dir/nodot", "nodot."},
        {"installer", "/some/dir/", "installer."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const LogNamingPolicyUnified policy(QString::fromLatin1(c.name));
        const QString fileName = QFileInfo(policy.BuildPath(QString::fromLatin1(c.path))).fileName();
        // The prefix is escaped so that its dots match only dots, and the anchors at both ends
        // leave no room for extra text.
        const QRegularExpression grammar("^" + QRegularExpression::escape(c.expectedPrefix) + stamp +
                                         R"(\d{3}\.log$)");
        EXPECT_TRUE(grammar.match(fileName).hasMatch()) << fileName.toStdString();
    }
}

TEST(LogNamingPolicyUnified, FolderChoiceAndSharedTimestamp)
{
    LogNamingPolicyUnified policy(QStringLiteral("installer"));
    const QString temp = Utils::GetTempLocation();
    const QString first = policy.BuildPath("a.log");
    EXPECT_EQ(QFileInfo(first).path(), temp + "/BramoInstaller");

    // Clones and later names carry the timestamp of the first construction.
    const QString second = policy.Clone()->BuildPath("b.log");
    EXPECT_EQ(Stamp(QFileInfo(first).fileName()), Stamp(QFileInfo(second).fileName()));

    policy.SetLogFolderPrefix(QStringLiteral("Product"));
    const QString perRun = policy.BuildPath("a.log");
    // The run's folder begins with the timestamp; what follows it tells runs of the same moment apart.
    EXPECT_EQ(QFileInfo(perRun).path().section('/', 0, -2), temp + "/Product");
    EXPECT_TRUE(QFileInfo(perRun).dir().dirName().startsWith(Stamp(QFileInfo(first).fileName()) + "."))
        << perRun.toStdString();

    // A directory set explicitly wins over the prefix set before it and gets no subfolder for the
    // run.
    policy.SetLogDirectory(QStringLiteral("/var/log/chosen"));
    EXPECT_EQ(QFileInfo(policy.BuildPath("a.log")).path(), "/var/log/chosen");
}

// Two runs that start in the same millisecond (two installers started together) must not share a folder:
// each moves its logs and its session files there.
TEST(LogNamingPolicyUnified, RunsStartedInTheSameMillisecondGetFoldersOfTheirOwn)
{
    QStringList folders;
    for (int run = 0; run < 200; ++run) {
        LogNamingPolicyUnified policy(QStringLiteral("installer"));
        policy.SetLogFolderPrefix(QStringLiteral("Product"));
        const QString folder = policy.GetLogFolder();
        // A clone must stay in the folder of its original, or the logs of one run would be spread
        // over several folders.
        EXPECT_EQ(policy.Clone()->BuildPath("a.log").section('/', 0, -2), folder);
        folders.append(folder);
    }
    folders.removeDuplicates();
    EXPECT_EQ(folders.size(), 200);
}

TEST(LogNamingPolicyUnified, MovedLogCarriesItsOldBaseName)
{
    const LogNamingPolicyUnified policy(QStringLiteral("installer"));
    const QString firstName = QFileInfo(policy.BuildPath(QString())).fileName();
    const QString moved = QFileInfo(policy.BuildPath("/tmp/BramoInstaller/" + firstName)).fileName();
    // The policy keeps the old base name whole, its prefix and time included:
    // "installer.<time>.log" becomes "installer.installer.<time>.<time>.log".
    EXPECT_TRUE(moved.startsWith("installer." + firstName.chopped(4) + "."));
}

TEST(LogNamingPolicyUnified, AppendedNamesLengthenThePrefix)
{
    LogNamingPolicyUnified policy(QStringLiteral("pm"));
    policy.AppendName(QString());
    // The 2 is the first digit of the year. An empty name must add nothing, not even a dot:
    // "pm..2" would fail here.
    EXPECT_TRUE(QFileInfo(policy.BuildPath(QString())).fileName().startsWith("pm.2"));
    policy.AppendName(QStringLiteral("s1"));
    policy.AppendName(QStringLiteral("x"));
    EXPECT_TRUE(QFileInfo(policy.BuildPath(QString())).fileName().startsWith("pm.s1.x."));

    // Braces are needed: with parentheses this line would declare a function instead of a policy.
    LogNamingPolicyUnified unnamed{QString()};
    unnamed.AppendName(QStringLiteral("pkg,v=1.0,l=en-us"));
    EXPECT_TRUE(QFileInfo(unnamed.BuildPath(QString())).fileName().startsWith("pkg,v=1.0,l=en-us."));
}

TEST(LogNamingPolicyUnified, AppendedNamesCannotLeaveTheLogFolder)
{
    // The trailing newline is a case of its own because "$" in a regular expression also matches
    // just before a final newline.
    for (const char* part : {"a/b", "..", "../x", "a b", "a\\b", "s1\n"}) {
        SCOPED_TRACE(part);
        LogNamingPolicyUnified policy(QStringLiteral("pm"));
        try {
            policy.AppendName(QString::fromLatin1(part));
            ADD_FAILURE() << "nothing was thrown";
        } catch (const LogicErrorException& error) {
            EXPECT_EQ(error.GetMessage(),
                      QStringLiteral("Incorrect id format: ") + QString::fromLatin1(part));
        }
        // A refused name leaves the policy as it was, still usable and without any piece of the
        // bad part.
        EXPECT_TRUE(QFileInfo(policy.BuildPath(QString())).fileName().startsWith("pm.2"));
    }
}

TEST(LogNamingPolicyUnified, LogFolderIsTheFolderOfTheBuiltPaths)
{
    LogNamingPolicyUnified policy(QStringLiteral("pm"));
    const QString temp = Utils::GetTempLocation();
    EXPECT_EQ(policy.GetLogFolder(), temp + "/BramoInstaller");
    policy.SetLogFolderPrefix(QStringLiteral("Product"));
    // The two calls must agree, so the run's folder is settled once and not made up anew for each
    // path.
    EXPECT_EQ(policy.GetLogFolder(), QFileInfo(policy.BuildPath(QString())).path());
    EXPECT_TRUE(policy.GetLogFolder().startsWith(temp + "/Product/"));
    policy.SetLogDirectory(QStringLiteral("/var/log/chosen"));
    EXPECT_EQ(policy.GetLogFolder(), "/var/log/chosen");
}
