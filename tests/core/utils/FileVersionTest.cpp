#include "core/utils/FileVersion.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PeFixture.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace BramoInstaller;
using Core::Utils::FileVersion;
using TestSupport::LogCapture;

TEST(FileVersion, TheFixedFileVersionWordsGiveTheVersion)
{
    QTemporaryDir dir;
    const struct
    {
        std::array<quint16, 4> words;
        const char* version;
    } cases[] = {
        {{10, 0, 19041, 1}, "10.0.19041.1"},
        {{0, 0, 0, 0}, "0.0.0.0"},
        {{65535, 1, 0, 65535}, "65535.1.0.65535"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("tool-%1.exe").arg(c.version));
        TestSupport::BuildPeWithFileVersion(path, c.words);
        const FileVersion version(path);
        EXPECT_TRUE(version.HasVersionInfo()) << c.version;
        EXPECT_EQ(version.GetVersion().ToString(), QString::fromLatin1(c.version));
    }
}

TEST(FileVersion, FilesWithoutAVersionResourceGiveANullVersionAndTheSizeWarning)
{
    QTemporaryDir dir;
    TestSupport::WriteFile(dir.filePath("notes.txt"), "FILEVERSION 1,2,3,4\n");
    TestSupport::BuildPeWithoutResources(dir.filePath("bare.exe"));
    const struct
    {
        const char* name;
        int error;
    } cases[] = {{"notes.txt", ENOEXEC}, {"bare.exe", ENOEXEC}, {"missing.dll", ENOENT}};
    for (const auto& c : cases) {
        LogCapture log;
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        const FileVersion version(path);
        EXPECT_FALSE(version.HasVersionInfo()) << c.name;
        EXPECT_TRUE(version.GetVersion().IsNull()) << c.name;
        EXPECT_TRUE(
            log.Contains(QStringLiteral("<FileVersion::GetVersion> Cannot get version info size for '%1', "
                                        "error: %2")
                             .arg(path)
                             .arg(c.error)))
            << log.Messages().join('\n').toStdString();
    }
}

TEST(FileVersion, AResourceWithoutTheFixedInformationSignatureCannotBeRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("damaged.dll");
    TestSupport::BuildPeWithFileVersion(path, {1, 2, 3, 4});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray image = file.readAll();
    const qsizetype signature = image.indexOf(QByteArray("\xbd\x04\xef\xfe", 4));
    ASSERT_GE(signature, 0);
    image[signature] = 0;
    file.seek(0);
    file.write(image);
    file.close();

    LogCapture log;
    const FileVersion version(path);
    EXPECT_TRUE(version.HasVersionInfo());
    EXPECT_TRUE(version.GetVersion().IsNull());
    EXPECT_TRUE(
        log.Contains(QStringLiteral("<FileVersion::GetVersion> Cannot get version info for '%1'").arg(path)));
}

TEST(FileVersion, TruncatedImagesNeverReadOutsideTheFile)
{
    QTemporaryDir dir;
    const QString whole = dir.filePath("whole.exe");
    TestSupport::BuildPeWithFileVersion(whole, {3, 1, 4, 1});
    QFile source(whole);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray image = source.readAll();
    // Every cut through headers, directory and block must give "no version" rather than garbage or a crash.
    for (qsizetype length = 0; length < image.size(); length += 37) {
        const QString cut = dir.filePath(QStringLiteral("cut-%1.exe").arg(length));
        TestSupport::WriteFile(cut, image.left(length));
        const Core::Version version = FileVersion(cut).GetVersion();
        EXPECT_TRUE(version.IsNull() || version.ToString() == "3.1.4.1") << length;
    }
}

TEST(FileVersion, PathsLongerThanTheOldWindowsLimitAreRead)
{
    QTemporaryDir dir;
    QString folder = dir.path();
    while (folder.size() < 300) {
        folder += QStringLiteral("/a-rather-long-folder-name");
    }
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/tool.exe");
    TestSupport::BuildPeWithFileVersion(path, {2, 5, 0, 7});
    EXPECT_EQ(FileVersion(path).GetVersion().ToString(), "2.5.0.7");
}
