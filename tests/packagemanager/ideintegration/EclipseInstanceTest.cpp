/*
 * A small shell script plays the Eclipse director, so these tests control exactly which listing
 * EclipseInstance reads and how the process ends. They cover opening, parsing and looking up
 * roots, then the two text conversions beside it: repository paths to URIs and Eclipse versions to
 * Core::Version.
 */
#include "packagemanager/ideintegration/EclipseInstance.h"
#include "packagemanager/ideintegration/EclipseIntegration.h"
#include "packagemanager/ideintegration/EclipseVersion.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace BramoInstaller;
using PackageManager::IDEIntegration::EclipseInstance;
using Roots = QList<QPair<QString, QString>>;

namespace {

/// An "eclipse" whose director prints the output for a listing and ends with the exit code.
QString Director(const QTemporaryDir& dir, const QByteArray& output, int exitCode)
{
    // The script ends with 99 unless it is called with exactly the listing arguments, so a changed
    // command line makes Open fail. The output becomes the format of the shell's printf: "\\n" in
    // a test reaches it as \n and turns into a line break, and a percent sign or a single quote in
    // it would not come through as written.
    const QString path = dir.filePath("eclipse");
    TestSupport::WriteScript(path, "[ \"$*\" = \"-nosplash -application org.eclipse.equinox.p2.director "
                                   "-listInstalledRoots\" ] || exit 99\nprintf '" +
                                       output + "'\nexit " + QByteArray::number(exitCode));
    return path;
}

// The last non-empty line is dropped whatever it holds, which is why c.d/2.0 is lost in the second
// case. Of the others, lines without a slash are ignored, empty parts are skipped (x.y//3.0 gives
// 3.0) and parts after the second are dropped.
TEST(EclipseInstance, TheListingGivesTheRootsBeforeTheClosingLine)
{
    const struct
    {
        const char* name;
        QByteArray output;
        Roots roots;
    } cases[] = {
        {"two roots",
         "a.b/1.0.0\\nc.d/2.0.0.beta\\nOperation completed in 42 ms.\\n",
         {{"a.b", "1.0.0"}, {"c.d", "2.0.0.beta"}}},
        {"closing line with a slash", "a.b/1.0.0\\nc.d/2.0\\n", {{"a.b", "1.0.0"}}},
        {"more parts, no slash, empty lines",
         "a.b/1.0/extra\\n\\nplain line\\n\\nx.y//3.0\\nend\\n",
         {{"a.b", "1.0"}, {"x.y", "3.0"}}},
        {"carriage returns stay", "a.b/1.0\\r\\nend\\r\\n", {{"a.b", "1.0\r"}}},
        {"nothing installed", "Operation completed in 42 ms.\\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, since the script has a fixed name.
        QTemporaryDir dir;
        EclipseInstance instance;
        ASSERT_TRUE(instance.Open(Director(dir, c.output, 0)));
        EXPECT_EQ(instance.GetInstalledRoots(), c.roots);
    }
}

// With a.b listed twice the first version, 1.0, is returned. Ids are compared with case, and an
// unknown id gives an empty version.
TEST(EclipseInstance, LookupsTakeTheFirstRootOfAnExactId)
{
    QTemporaryDir dir;
    EclipseInstance instance;
    ASSERT_TRUE(instance.Open(Director(dir, "a.b/1.0\\na.b/2.0\\nA.C/3.0\\nend\\n", 0)));
    EXPECT_EQ(instance.GetInstalledVersion("a.b"), "1.0");
    EXPECT_TRUE(instance.IsInstalled("A.C"));
    EXPECT_FALSE(instance.IsInstalled("a.c"));
    EXPECT_EQ(instance.GetInstalledVersion("a.c"), QString());
}

TEST(EclipseInstance, AFailingDirectorOrAMissingExecutableOpensNothing)
{
    QTemporaryDir dir;
    // The script prints a valid root before it ends with 3; the exit code decides, and the root
    // must not show up in the instance.
    const QString failing = Director(dir, "a.b/1.0\\nboom\\n", 3);
    TestSupport::LogCapture log;
    EclipseInstance instance;
    EXPECT_FALSE(instance.Open(failing));
    EXPECT_TRUE(instance.GetExecutablePath().isEmpty());
    EXPECT_TRUE(instance.GetInstalledRoots().isEmpty());
    EXPECT_TRUE(
        log.Contains(QStringLiteral("Failed to execute %1 with arguments: -nosplash -application "
                                    "org.eclipse.equinox.p2.director -listInstalledRoots. Exit code: 3. "
                                    "Output: a.b/1.0")
                         .arg(failing)));
    EXPECT_TRUE(
        log.Contains(QStringLiteral("Failed to fetch plugins installed into Eclipse instance ") + failing));

    const QString missing = dir.filePath("none/eclipse");
    EXPECT_FALSE(instance.Open(missing));
    EXPECT_TRUE(log.Contains(QStringLiteral("Eclipse executable file '%1' does not exist").arg(missing)));
}

TEST(EclipseRepositoryText, FoldersAreFileUrisAndZipArchivesJarUris)
{
    using PackageManager::IDEIntegration::Eclipse::RepositoryText;
    EXPECT_EQ(RepositoryText("/srv/p2/repo"), "file:/srv/p2/repo");
    EXPECT_EQ(RepositoryText("/srv/p2/repo.zip"), "jar:file:/srv/p2/repo.zip!/");
    // Only the exact lower-case extension names an archive.
    EXPECT_EQ(RepositoryText("/srv/p2/repo.ZIP"), "file:/srv/p2/repo.ZIP");
}

TEST(ParseEclipseVersion, EclipseQualifiersAreReadAndUnreadableTextsGiveTheEmptyVersion)
{
    using PackageManager::IDEIntegration::ParseEclipseVersion;
    EXPECT_EQ(ParseEclipseVersion("1.2.3"), Core::Version("1.2.3"));
    // A fourth part after a dot becomes a qualifier after a dash.
    EXPECT_EQ(ParseEclipseVersion("4.2.1.qualifier-1200"), Core::Version("4.2.1-qualifier-1200"));
    // Capturing starts after the readable texts, so both messages belong to the last one: it fails
    // as given and again after the rewriting.
    TestSupport::LogCapture log;
    EXPECT_TRUE(ParseEclipseVersion("not a version").IsNull());
    EXPECT_TRUE(log.Contains(QStringLiteral("Failed to parse version. ")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Failed to parse modified version. ")));
}

} // namespace
