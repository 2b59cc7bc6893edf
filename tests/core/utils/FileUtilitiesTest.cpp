#include "core/exception/ArgumentException.h"
#include "core/exception/FileNotFoundException.h"
#include "core/platform/Registry.h"
#include "core/utils/FileReplacement.h"
#include "core/utils/RegistryKey.h"
#include "core/utils/StringListFile.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManifestReading.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace BramoInstaller;
using namespace BramoInstaller::Core::Utils;
using TestSupport::LogCapture;

namespace {

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(StringListFile, SavingAndLoadingDropsEmptyEntriesAndAnEmptyListLeavesTheFileAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("files.txt");
    TestSupport::WriteFile(path, "old\n");
    {
        LogCapture log;
        SaveToFile({}, path);
        EXPECT_EQ(ReadBytes(path), "old\n");
        EXPECT_TRUE(log.Contains("SaveToFile: string list is empty. Nothing to save to " + path + "."));
    }
    LogCapture log;
    SaveToFile({"bin/tool", "", "lib/lib.so"}, path);
    EXPECT_TRUE(log.Contains("SaveToFile: " + path + " exists. Will be overwritten."));
    EXPECT_EQ(ReadBytes(path), "bin/tool\n\nlib/lib.so\n");

    QList<QString> loaded{"kept"};
    LoadFromFile(loaded, path);
    EXPECT_EQ(loaded, (QList<QString>{"kept", "bin/tool", "lib/lib.so"}));
}

TEST(StringListFile, BadPathsThrowTheirExceptions)
{
    QTemporaryDir dir;
    QList<QString> list;
    EXPECT_EQ(TestSupport::MessageOf<Core::ArgumentException>([&] { LoadFromFile(list, QString()); }),
              "LoadFromFile: file path is not provided (empty).");
    EXPECT_EQ(TestSupport::MessageOf<Core::IO::FileNotFoundException>(
                  [&] { LoadFromFile(list, dir.filePath("missing")); }),
              "LoadFromFile: File does not exist.");
    EXPECT_EQ(TestSupport::MessageOf<Core::IO::IOException>(
                  [&] { SaveToFile({"a"}, dir.filePath("no/such/file")); }),
              "Unable to open file " + dir.filePath("no/such/file") + " for writing.");
}

TEST(MoveFileReplacing, ReplacesFilesAndLinksButNeverFolders)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("new.bin");
    const QString target = dir.filePath("sub/deeper/old.bin");
    TestSupport::WriteFile(source, "new");
    EXPECT_TRUE(MoveFileReplacing(source, target)) << "the missing target folder is created";
    EXPECT_EQ(ReadBytes(target), "new");

    TestSupport::WriteFile(source, "newer");
    LogCapture log;
    EXPECT_TRUE(MoveFileReplacing(source, target));
    EXPECT_EQ(ReadBytes(target), "newer");
    EXPECT_TRUE(log.Contains("File path " + target + " exists, remove it before move of " + source));

    // A link as target is removed, not followed.
    const QString elsewhere = dir.filePath("elsewhere.bin");
    TestSupport::WriteFile(elsewhere, "keep");
    const QString link = dir.filePath("link.bin");
    ASSERT_TRUE(QFile::link(elsewhere, link));
    TestSupport::WriteFile(source, "through");
    EXPECT_TRUE(MoveFileReplacing(source, link));
    EXPECT_EQ(ReadBytes(elsewhere), "keep");
    EXPECT_EQ(ReadBytes(link), "through");

    EXPECT_FALSE(MoveFileReplacing(dir.filePath("missing"), target));
    EXPECT_EQ(ReadBytes(target), "newer");
    TestSupport::WriteFile(source, "x");
    EXPECT_FALSE(MoveFileReplacing(source, dir.filePath("sub")));
    EXPECT_FALSE(MoveFileReplacing(dir.filePath("sub"), dir.filePath("moved")));
    EXPECT_TRUE(QFileInfo(dir.filePath("sub")).isDir());

    EXPECT_EQ(GetTemporaryFilePath(target), target + ".tmp");
    EXPECT_TRUE(GetTemporaryFilePath(QString()).isEmpty());
}

TEST(KillProcess, KillsARunningChildAndRefusesUnknownIds)
{
    QProcess child;
    child.start("sleep", {"30"});
    ASSERT_TRUE(child.waitForStarted(TestSupport::PatientWaitMs));
    EXPECT_TRUE(KillProcess(child.processId()));
    EXPECT_TRUE(child.waitForFinished(TestSupport::PatientWaitMs));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    LogCapture log;
    EXPECT_FALSE(KillProcess(0));
    EXPECT_FALSE(KillProcess(child.processId()));
    EXPECT_TRUE(log.Contains(QStringLiteral("Process with pid:%1 is not killed").arg(child.processId())));
}

TEST(RegistryKey, AGuardReadsAndWritesDwordsAndAClosedOneRefusesEverything)
{
    TestSupport::TempSystemRoot root;
    const QString key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
    {
        LogCapture log;
        RegistryKey missing(Platform::RegistryHive::LocalMachine, key, false, true);
        EXPECT_FALSE(missing.IsOpen());
        EXPECT_FALSE(missing.SetDwordValue("a", 1));
        EXPECT_FALSE(missing.GetDwordValue("a").isValid());
        EXPECT_TRUE(log.Contains("Registry: can't open key '" + key + "'"));
    }
    for (const bool view64 : {true, false}) {
        SCOPED_TRACE(view64);
        RegistryKey guard(Platform::RegistryHive::LocalMachine, key, true, view64);
        ASSERT_TRUE(guard.IsOpen());
        EXPECT_TRUE(guard.SetDwordValue("/opt/lib.so", view64 ? 2u : 3u));
        EXPECT_EQ(guard.GetDwordValue("/opt/lib.so").toUInt(), view64 ? 2u : 3u);
        ASSERT_EQ(Platform::Registry::WriteValue(Platform::RegistryHive::LocalMachine, key,
                                                 Platform::RegistryValue::Text("text", "x")),
                  Platform::Registry::Status::Ok);
        EXPECT_FALSE(guard.GetDwordValue("text").isValid()) << "a value of another type is not a DWORD";
        EXPECT_TRUE(guard.DeleteValue("/opt/lib.so"));
        EXPECT_FALSE(guard.GetDwordValue("/opt/lib.so").isValid());
        guard.Close();
        EXPECT_FALSE(guard.SetDwordValue("/opt/lib.so", 1));
    }
}

} // namespace
