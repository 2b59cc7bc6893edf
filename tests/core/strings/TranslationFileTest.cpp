#include "core/strings/TranslationFile.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using BramoInstaller::Core::TranslationFile;
using BramoInstaller::Core::UserVisibleStringsBase;
using BramoInstaller::TestSupport::LogCapture;

namespace {

struct Strings : UserVisibleStringsBase
{
    using UserVisibleStringsBase::getSdkLiterals;
    using UserVisibleStringsBase::hasValidPlaceMarkers;
};

// The build puts the compiled translation files beside every test program of this folder.
QString BesideProgram(const QString& fileName)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
}

const QLocale english(QStringLiteral("en_US"));

TEST(TranslationFileTest, LoadedFileTranslatesKnownKeysAndLeavesUnknownOnes)
{
    LogCapture log;
    ASSERT_TRUE(log.IsOpen());
    TranslationFile file;
    ASSERT_TRUE(file.Load(QStringLiteral("inst"), english));
    EXPECT_EQ(Strings::Translate(Strings::FinalizingInstallation),
              QStringLiteral("Finalizing the installation..."));
    EXPECT_EQ(Strings::Translate(Strings::VersionRangeExactRangeInclusive).arg("1.0", "2.0"),
              QStringLiteral("versions from 1.0 to 2.0"));
    EXPECT_EQ(Strings::Translate("[NoSuchKey]"), QStringLiteral("[NoSuchKey]"));
    EXPECT_EQ(
        log.LeveledMessages(),
        QStringList(
            {QStringLiteral("MESSAGE : TranslationFile: Loaded file with translations %1 for locale en_US")
                 .arg(BesideProgram("inst.en_US.qm")),
             R"(WARNING : UserVisibleStringsBase: No translation for literal "[NoSuchKey]" provided)"}));
}

// Every key of the suite has an English text that uses exactly the markers the key declares.
TEST(TranslationFileTest, EnglishFileCoversEveryKeyWithItsMarkers)
{
    LogCapture log;
    TranslationFile file;
    ASSERT_TRUE(file.Load(QStringLiteral("inst"), english));
    for (const char* key : Strings::getSdkLiterals()) {
        const QString translation = Strings::Translate(key);
        EXPECT_NE(translation, QString::fromUtf8(key));
        EXPECT_TRUE(Strings::hasValidPlaceMarkers(key, translation)) << key;
    }
    EXPECT_TRUE(log.LeveledMessages().filter(QStringLiteral("UserVisibleStringsBase")).isEmpty());
}

TEST(TranslationFileTest, LoadingAgainReplacesAndAMissingFileRemovesTheTranslation)
{
    LogCapture log;
    ASSERT_TRUE(log.IsOpen());
    TranslationFile file;
    ASSERT_TRUE(file.Load(QStringLiteral("inst"), english));
    ASSERT_TRUE(file.Load(QStringLiteral("inst"), english));
    EXPECT_EQ(Strings::Translate(Strings::IDENameXcode), QStringLiteral("Xcode"));

    EXPECT_FALSE(file.Load(QStringLiteral("inst"), QLocale(QStringLiteral("de_DE"))));
    EXPECT_EQ(Strings::Translate(Strings::IDENameXcode), QString::fromUtf8(Strings::IDENameXcode));
    EXPECT_TRUE(log.LeveledMessages().contains(
        QStringLiteral("ERROR : TranslationFile: Translation file %1 does not exist.")
            .arg(BesideProgram("inst.de_DE.qm"))));
}

TEST(TranslationFileTest, UnreadableFileIsRefused)
{
    const QString path = BesideProgram("broken.en_US.qm");
    BramoInstaller::TestSupport::WriteFile(path, "not a translation file");
    LogCapture log;
    ASSERT_TRUE(log.IsOpen());
    {
        TranslationFile file;
        EXPECT_FALSE(file.Load(QStringLiteral("broken"), english));
    }
    QFile::remove(path);
    EXPECT_EQ(log.LeveledMessages(),
              QStringList{
                  QStringLiteral("ERROR : TranslationFile: Failed to load translation file %1.").arg(path)});
}

TEST(TranslationFileTest, DestroyingTheFileUninstallsItsTranslation)
{
    {
        TranslationFile file;
        ASSERT_TRUE(file.Load(QStringLiteral("inst"), english));
        EXPECT_EQ(Strings::Translate(Strings::IDENameEclipse), QStringLiteral("Eclipse"));
    }
    EXPECT_EQ(Strings::Translate(Strings::IDENameEclipse), QString::fromUtf8(Strings::IDENameEclipse));
}

} // namespace
