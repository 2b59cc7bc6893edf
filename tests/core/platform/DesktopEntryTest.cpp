/*
 * Writes desktop entries below a temporary system root and checks the result on disk. The first
 * test compares the Exec and Comment lines and has desktop-file-validate judge the whole file, so
 * that tool must be available. The second follows mimeinfo.cache while an entry is added and
 * removed, with a call to NotifyShortcutsChanged after each change.
 */
#include "core/platform/DesktopEntry.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace BramoInstaller::Platform {
namespace {

struct ExecCase
{
    const char* name;
    QStringList arguments;
    QString exec;
};

// The Exec line of each case, and the whole entry accepted by the format's own validator.
TEST(DesktopEntryTest, ArgumentsAreQuotedAndEscapedAsTheFormatAsks)
{
    // Two layers of escaping add up. Quoting puts a backslash before $, a double quote or a
    // backslash, and the entry's string format then doubles each backslash: a\b becomes a\\b and
    // ends up with four backslashes in the file. A percent sign is doubled because a single one
    // starts a field code, and an empty argument needs quotes to remain an argument.
    const QList<ExecCase> cases{
        {"plain", {QStringLiteral("--new-window")}, QStringLiteral("/opt/tool --new-window")},
        {"blank", {QStringLiteral("My Files")}, QStringLiteral("/opt/tool \"My Files\"")},
        {"percent", {QStringLiteral("100%")}, QStringLiteral("/opt/tool 100%%")},
        {"dollar and quote", {QStringLiteral("$HOME\"x")}, QStringLiteral("/opt/tool \"\\\\$HOME\\\\\"x\"")},
        {"backslash", {QStringLiteral("a\\b")}, QStringLiteral("/opt/tool \"a\\\\\\\\b\"")},
        {"empty", {QString()}, QStringLiteral("/opt/tool \"\"")},
    };
    TestSupport::TempSystemRoot machine;
    for (const ExecCase& c : cases) {
        SCOPED_TRACE(c.name);
        DesktopEntry entry;
        entry.name = QStringLiteral("Tool");
        entry.program = QStringLiteral("/opt/tool");
        entry.arguments = c.arguments;
        // A raw line break would end the key's line, so it has to be written as a backslash and an
        // n.
        entry.comment = QStringLiteral("two\nlines");
        const QString path = machine.Path(QStringLiteral("tool.desktop"));
        ASSERT_TRUE(WriteDesktopEntry(path, entry));
        const QStringList lines = TestSupport::ReadLines(path);
        EXPECT_TRUE(lines.contains(QStringLiteral("Exec=") + c.exec)) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.contains(QStringLiteral("Comment=two\\nlines")));
        const TestSupport::ProcessResult validation =
            TestSupport::RunProcess(QStringLiteral("desktop-file-validate"), {path});
        EXPECT_EQ(validation.exitCode, 0) << validation.standardOutput.toStdString();
        // Checks two things at once: others can read the entry, and neither group nor others can
        // write it.
        EXPECT_EQ(QFile::permissions(path) & (QFile::WriteGroup | QFile::WriteOther | QFile::ReadOther),
                  QFile::ReadOther);
    }
}

// The desktop's cache of an applications folder follows its entries: made while one is there, gone with
// the last one, so removing the last shortcut leaves nothing of ours behind.
TEST(DesktopEntryTest, TheApplicationsCacheGoesWithTheLastEntry)
{
    TestSupport::TempSystemRoot machine;
    const QString root = machine.Path(QStringLiteral("usr/share/applications"));
    // The entry lies one level below the folder that is notified, so entries in subfolders have to
    // count as well.
    const QString entryPath = root + QStringLiteral("/Vendor/tool.desktop");
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Vendor")));
    DesktopEntry entry;
    entry.name = QStringLiteral("Tool");
    entry.program = QStringLiteral("/opt/tool");
    ASSERT_TRUE(WriteDesktopEntry(entryPath, entry));
    NotifyShortcutsChanged(root);
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/mimeinfo.cache")));

    // The empty Vendor folder remains, which must not keep the cache alive.
    ASSERT_TRUE(QFile::remove(entryPath));
    NotifyShortcutsChanged(root);
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/mimeinfo.cache")));
}

} // namespace
} // namespace BramoInstaller::Platform
