// The installer manifest's pictures and the failure text over a real engine: the splash screen from a file
// or from base64 data (its prefix added once), the icons that resolve to files, and the support text with
// the log folder.

#include "tests/installer/engine/StudioEngineTest.h"

#include "core/log/Log.h"
#include "core/utils/FileSignature.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

const QString Png = QStringLiteral("iVBORw0KGgo=");
// Picture data is handed out as a data URI with this text in front. Data that already starts with
// it must not get it a second time.
const QString Prefix = QStringLiteral("data:image/png;base64,");

class InstallerPicturesTest : public StudioEngineTest
{
protected:
    void SetUp() override
    {
        StudioEngineTest::SetUp();
        WriteFile(root.Path("art/splash.png"), "png");
        WriteFile(root.Path("art/icon-16.png"), "png");
        WriteFile(root.Path("art/icon-32.png"), "png");
        // A folder with a picture's name. It exists but is not a file, so it tells a check for
        // files from a mere check for existence.
        ASSERT_TRUE(QDir().mkpath(root.Path("art/folder.png")));
    }

    // Rewrites the signed installer manifest with the display record and makes the engine anew over it.
    void UseDisplay(const QString& display)
    {
        const QString path = InstallerManifestPath();
        // The display text goes in as raw JSON, so callers must pass a complete object. Both
        // arguments are filled in one pass, so a percent sign inside them is not taken for a
        // placeholder.
        WriteFile(path, QStringLiteral(R"({"id": "bramo.installer", "version": "5.1.2", "type": "installer",
            "installerCacheLocation": {"perMachine": "%1/machine-cache", "perUser": "%1/user-cache"},
            "downloadCacheLocation": {"perMachine": "%1/machine-downloads", "perUser": "%1/user-downloads"},
            "payloads": [{"fileName": "installer", "size": 10}], "packages": [], "display": %2})")
                            .arg(root.Root(), display)
                            .toUtf8());
        // The signature made for the earlier content no longer fits, so the file is signed again
        // before the new engine reads it.
        ASSERT_TRUE(authority.Sign(path, Core::Utils::GetSignatureFilePath(path)));
        // Replaces the engine of the previous case. Nothing obtained from the old one may be used
        // after this.
        installer = MakeInstaller();
        installer->CreateInstance(QString());
    }

    QString Splash(const QString& media)
    {
        return QStringLiteral(R"({"localized": {"language": "en-us", "title": "Setup", "splashScreen": %1}})")
            .arg(media);
    }
};

TEST_F(InstallerPicturesTest, TheSplashScreenIsItsFileOrItsBase64DataWithThePrefixAddedOnce)
{
    const struct
    {
        QString media;
        QString picture;
        // A record without scaleFactor gives 100, even when there is no picture at all.
        int scale;
    } cases[] = {
        {QStringLiteral(R"({"fileName": "%1", "base64": "%2", "scaleFactor": 150})")
             .arg(root.Path("art/splash.png"), Png),
         QUrl::fromLocalFile(root.Path("art/splash.png")).toString(), 150},
        {QStringLiteral(R"({"fileName": "%1", "base64": "%2"})").arg(root.Path("art/missing.png"), Png),
         Prefix + Png, 100},
        {QStringLiteral(R"({"fileName": "[NoSuchVariable]/splash.png", "base64": "%1"})").arg(Prefix + Png),
         Prefix + Png, 100},
        {QStringLiteral(R"({"base64": "%1"})").arg(Png), Prefix + Png, 100},
        {QStringLiteral(R"({"fileName": "%1"})").arg(root.Path("art/folder.png")), QString(), 100},
    };
    // The cases follow the choice in order: an existing file wins over the data, a missing or
    // unresolvable file name falls back to the data, data alone is enough, and a folder without
    // data leaves the picture empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.media.toStdString());
        UseDisplay(Splash(c.media));
        const InstallClient::PictureResult result = installer->GetSplashScreen();
        EXPECT_EQ(result.picture, c.picture);
        EXPECT_EQ(result.scaleFactor, c.scale);
    }
}

TEST_F(InstallerPicturesTest, OnlyIconsThatResolveToFilesAreListedInManifestOrder)
{
    // The 32 icon stands before the 16 one, so a list sorted by name would differ from the
    // expected manifest order.
    UseDisplay(QStringLiteral(R"({"icons": [{"fileName": "%1"}, {"fileName": "[NoSuchVariable]/icon.png"},
        {"fileName": "%2"}, {"fileName": ""}, {"fileName": "%3"}, {"fileName": "%4"}],
        "localized": {"language": "en-us", "title": "Setup"}})")
                   .arg(root.Path("art/icon-32.png"), root.Path("art/absent.png"),
                        root.Path("art/folder.png"), root.Path("art/icon-16.png")));
    // Starts after UseDisplay, so messages from making the engine are not among those counted.
    LogCapture log;
    EXPECT_EQ(installer->GetIcons(),
              (QStringList{root.Path("art/icon-32.png"), root.Path("art/icon-16.png")}));
    EXPECT_TRUE(log.Contains(QStringLiteral("Reading icons from installer manifest...")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Cannot resolve Icon filename '")));
    // Four of the six entries are dropped, but just two of them give this message. The entry with
    // the unknown variable has the warning checked above.
    EXPECT_EQ(log.Messages()
                  .filter(QStringLiteral("Icon filename is provided, but the file does not exist."))
                  .size(),
              2);
}

TEST_F(InstallerPicturesTest, TheSupportTextNamesTheLogFolderInBothForms)
{
    LogCapture log;
    const QString folder =
        QDir::toNativeSeparators(QFileInfo(Core::Log::GetLogFilePath(false)).absolutePath());
    const QString window = installer->GetErrorSupportText(false);
    const QString console = installer->GetErrorSupportText(true);
    for (const QString& text : {window, console}) {
        EXPECT_TRUE(text.contains(folder)) << text.toStdString();
        // QString::arg leaves a placeholder standing when no value is given for it, so a remaining
        // "%3" would mean that the text was not filled in completely.
        EXPECT_FALSE(text.contains(QStringLiteral("%3"))) << text.toStdString();
    }
    // The flag must really select another wording; the two forms share the folder but not the
    // whole text.
    EXPECT_NE(window, console);
}

} // namespace
} // namespace BramoInstaller::TestSupport
