/*
 * Checks how a display record is read: its icons, its texts per language and the links, licence
 * and media inside them. Languages are normalised while reading, the first resource of each
 * language is kept, and the current one is chosen by the system locale. Missing keys raise
 * ManifestSchemaException, while values of the wrong type or format raise LogicErrorException.
 * Because the interface language cannot change within a process, the locale test starts this test
 * program again and lets a disabled test do the checking there.
 */
#include "core/manifest/reader/DisplayReader.h"
#include "core/exception/Exceptions.h"
#include "core/manifest/reader/LocalizedResourceReader.h"
#include "core/manifest/reader/MediaResourceReader.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManifestReading.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;
using TestSupport::MessageOf;
using TestSupport::ReadJsonText;

namespace {

Display ReadDisplay(const QString& json)
{
    return ReadJsonText(json, &DeserializeDisplay);
}

LocalizedResource ReadLocalized(const QString& json)
{
    return ReadJsonText(json, &DeserializeLocalizedResource);
}

MediaResource ReadMedia(const QString& json)
{
    return ReadJsonText(json, &DeserializeMediaResource);
}

// This and the next text feed the locale tests. The pair shows which language is preferred, and
// the German one alone shows what happens when English is not offered either.
const QString englishAndGerman = QStringLiteral(R"({"localized": [
    {"language": "en-us", "title": "English"},
    {"language": "de-de", "title": "Deutsch"}]})");
// Uses a lone object and the spelling "de_DE" on purpose, so the list of one and the normalising
// to "de-de" are covered as well.
const QString germanOnly = QStringLiteral(R"({"localized": {"language": "de_DE", "title": "Deutsch"}})");

} // namespace

TEST(DisplayReader, ReadsAWholeDisplayFile)
{
    // The directory is deleted with its contents when the test ends. The file must be read before
    // then.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("display.json"));
    TestSupport::WriteFile(path, R"({
        "icon": {"fileName": "main.png", "mimeType": "image/png", "scaleFactor": 200},
        "icons": [{"url": "https://127.0.0.1/small.svg", "mimeType": "image/svg+xml"}, {"base64": "iVBORw0KGgo="}],
        "localized": [{
            "language": "EN_us",
            "title": "Bramo Studio",
            "whatsIncludedTitle": "Included",
            "arpName": "Bramo Studio 5",
            "description": "An editor.",
            "links": [{"id": "home", "title": "Home", "url": "https://127.0.0.1/", "fileName": "home.html"},
                      {"title": "Notes", "url": "notes.txt"}],
            "version": "5.0 preview",
            "licenseText": {"fileName": "license.rtf", "mimeType": "Text/RTF"},
            "splashScreen": {"fileName": "splash.png", "scaleFactor": -1},
            "descriptionInstall": "Installs.",
            "consoleDescription": "Console."
        }]
    })");
    Core::Json::JsonDocument document;
    // Parsing reports failure by a return code here, so it is checked before the object is used.
    ASSERT_EQ(document.ParseJsonFile(path), Core::ReturnCode::Success);
    const Display display = DeserializeDisplay(document.GetJsonObject());

    const QList<MediaResource> icons = display.GetIcons();
    // The single "icon" is put in front of the two entries of "icons", which makes three.
    ASSERT_EQ(icons.size(), 3);
    EXPECT_EQ(icons[0].GetFileName(), "main.png");
    EXPECT_EQ(icons[0].GetScaleFactor(), 200);
    EXPECT_EQ(icons[1].GetMimeType(), "image/svg+xml");
    EXPECT_EQ(icons[2].GetBase64(), "iVBORw0KGgo=");
    EXPECT_EQ(icons[2].GetScaleFactor(), 100);
    // The display's own icon is simply the first of the list.
    EXPECT_EQ(display.GetIcon(), icons[0]);

    // The file says "EN_us"; the map is keyed by the normalised form.
    ASSERT_EQ(display.GetAllLocalizedResources().keys(), QStringList{"en-us"});
    const LocalizedResource english = display.GetLocalizedResource(QStringLiteral("en-us"));
    EXPECT_EQ(english.GetLanguage(), "en-us");
    EXPECT_EQ(english.GetTitle(), "Bramo Studio");
    EXPECT_EQ(english.GetWhatsIncludedTitle(), "Included");
    EXPECT_EQ(english.GetArpName(), "Bramo Studio 5");
    EXPECT_EQ(english.GetVersion(), "5.0 preview");
    EXPECT_EQ(english.GetLicenseText().GetMimeType(), "text/rtf");
    // A negative scale factor is replaced by 100, like any value below one.
    EXPECT_EQ(english.GetSplashScreen().GetScaleFactor(), 100);
    ASSERT_EQ(english.GetLinks().size(), 2);
    EXPECT_EQ(english.GetLinks()[0].GetId(), "home");
    EXPECT_EQ(english.GetLinks()[0].GetFileName(), "home.html");
    // A link needs neither an id nor a file name, and its URL is kept as text without a check of
    // its form.
    EXPECT_EQ(english.GetLinks()[1].GetUrl(), "notes.txt");
    EXPECT_EQ(english.GetInstallDescription(), "Installs.");
    // There is no "descriptionRemove" in the file, so the general description answers.
    EXPECT_EQ(english.GetRemoveDescription(), "An editor.");
    // The general console text comes before the ordinary install text: "Console." is answered
    // although "Installs." is present.
    EXPECT_EQ(english.GetInstallConsoleDescription(), "Console.");

    // The lookup is exact: the argument is not normalised.
    EXPECT_EQ(display.GetLocalizedResource(QStringLiteral("en-US")), LocalizedResource());
}

TEST(DisplayReader, TheFirstResourceOfALanguageWinsSilently)
{
    TestSupport::LogCapture log;
    const Display display = ReadDisplay(QStringLiteral(R"({"localized": [
        {"language": "en-US", "title": "first"},
        {"language": "en_US", "title": "second"},
        {"language": "de-de", "title": "Deutsch"}]})"));
    // The keys come out in sorted order, not in the order of the file. "en-US" and "en_US" both
    // become "en-us", so three resources leave two keys.
    EXPECT_EQ(display.GetAllLocalizedResources().keys(), (QStringList{"de-de", "en-us"}));
    EXPECT_EQ(display.GetLocalizedResource(QStringLiteral("en-us")).GetTitle(), "first");
    // Unlike repeated MSI codes in an upgrade, a repeated language leaves no trace in the log.
    EXPECT_TRUE(log.Messages().isEmpty()) << log.Messages().join('\n').toStdString();

    EXPECT_EQ(ReadDisplay(germanOnly).GetAllLocalizedResources().size(), 1);
}

TEST(DisplayReader, AnUnknownLanguageBecomesEnglishAfterAnError)
{
    TestSupport::LogCapture log;
    // The unknown language does not stop the read. It is logged, and the resource is then filed
    // under "en-us".
    const Display alone = ReadDisplay(QStringLiteral(R"({"localized": {"language": "xx", "title": "?"}})"));
    EXPECT_EQ(alone.GetLocalizedResource(QStringLiteral("en-us")).GetTitle(), "?");
    EXPECT_TRUE(log.Contains(QStringLiteral("Incorrect language format: xx")));

    // Filed as English, the unknown one collides with the real English resource. That one came
    // first and is kept. In the opposite order the unknown resource would win, since the first of
    // a language is kept.
    const Display behindEnglish = ReadDisplay(QStringLiteral(R"({"localized": [
        {"language": "en-us", "title": "English"}, {"language": "xx", "title": "?"}]})"));
    EXPECT_EQ(behindEnglish.GetAllLocalizedResources().size(), 1);
    EXPECT_EQ(behindEnglish.GetLocalizedResource(QStringLiteral("en-us")).GetTitle(), "English");
}

TEST(DisplayReader, AnEmptyDisplayHasNothingAndAnswersDefaults)
{
    const Display display = ReadDisplay(QStringLiteral("{}"));
    EXPECT_TRUE(display.GetIcons().isEmpty());
    EXPECT_TRUE(display.GetAllLocalizedResources().isEmpty());
    // With no icons the getter still returns a usable default object instead of failing on the
    // empty list.
    EXPECT_EQ(display.GetIcon().GetScaleFactor(), 100);
    // With no resources at all, the current one is a blank record whose language is "en-us".
    const LocalizedResource current = display.GetCurrentLocalizedResource();
    EXPECT_EQ(current.GetLanguage(), "en-us");
    EXPECT_TRUE(current.GetTitle().isEmpty());
    EXPECT_TRUE(current.GetLinks().isEmpty());
}

TEST(LocalizedResourceReader, RequiredKeysAndLinkKeysAreChecked)
{
    EXPECT_EQ(
        MessageOf<ManifestSchemaException>([] { ReadLocalized(QStringLiteral(R"({"language": "en-us"})")); }),
        "'class BramoInstaller::DataModel::LocalizedResource' field 'title' not found");
    EXPECT_EQ(MessageOf<ManifestSchemaException>([] { ReadLocalized(QStringLiteral(R"({"title": "t"})")); }),
              "'class BramoInstaller::DataModel::LocalizedResource' field 'language' not found");
    // Empty strings satisfy the required keys, so the read goes on to the link and fails there.
    // The link is a single object, again read as a list of one.
    EXPECT_EQ(MessageOf<ManifestSchemaException>([] {
                  ReadLocalized(
                      QStringLiteral(R"({"language": "", "title": "", "links": {"title": "no url"}})"));
              }),
              "'class BramoInstaller::DataModel::LinkResource' field 'url' not found");
    // The key is present but has the wrong type, which is a different exception from the one for a
    // missing key.
    EXPECT_EQ(MessageOf<Core::LogicErrorException>(
                  [] { ReadLocalized(QStringLiteral(R"({"language": "en-us", "title": 3})")); }),
              "JSON value 'title' is not string");
    EXPECT_EQ(MessageOf<Core::LogicErrorException>([] {
                  ReadLocalized(QStringLiteral(R"({"language": "en-us", "title": "", "licenseText": "x"})"));
              }),
              "JSON value 'licenseText' is not object");

    const LocalizedResource empty = ReadLocalized(QStringLiteral(R"({"language": "", "title": ""})"));
    // An empty language is read as English.
    EXPECT_EQ(empty.GetLanguage(), "en-us");
    EXPECT_TRUE(empty.GetTitle().isEmpty());
}

TEST(LocalizedResourceReader, DescriptionsFallBackStepByStep)
{
    struct Case
    {
        const char* keys;
        const char* installConsole;
        const char* repair;
    };
    // For the install console text the order is: its own key, then the general console text, then
    // the install description, then the general description. The rows add one key at a time, so
    // the answer moves from "general" through "install" and "console" to "ic". The repair text
    // uses only its own key or the general description, so console keys leave it alone.
    const Case cases[] = {
        {R"("description": "general")", "general", "general"},
        {R"("description": "general", "descriptionInstall": "install")", "install", "general"},
        {R"("description": "general", "descriptionInstall": "install", "consoleDescription": "console")",
         "console", "general"},
        {R"("description": "general", "consoleDescription": "console", "consoleDescriptionInstall": "ic",
            "descriptionRepair": "repair")",
         "ic", "repair"},
    };
    for (const Case& c : cases) {
        // The row's keys are inserted after the two required ones, so each row states only what
        // matters to it.
        const LocalizedResource resource = ReadLocalized(
            QStringLiteral(R"({"language": "en-us", "title": "t", %1})").arg(QString::fromUtf8(c.keys)));
        EXPECT_EQ(resource.GetInstallConsoleDescription(), QString::fromUtf8(c.installConsole)) << c.keys;
        EXPECT_EQ(resource.GetRepairDescription(), QString::fromUtf8(c.repair)) << c.keys;
        EXPECT_EQ(resource.GetDescription(), "general") << c.keys;
    }
    const LocalizedResource consoleOnly = ReadLocalized(QStringLiteral(
        R"({"language": "en-us", "title": "t", "description": "d", "descriptionRemove": "r"})"));
    // There is no console key here, so each console question falls through to the ordinary texts:
    // "r" where the remove text exists and "d" elsewhere.
    EXPECT_EQ(consoleOnly.GetConsoleDescription(), "d");
    EXPECT_EQ(consoleOnly.GetRemoveConsoleDescription(), "r");
    EXPECT_EQ(consoleOnly.GetModifyConsoleDescription(), "d");
}

TEST(LocalizedResourceReader, EqualityIgnoresWhatIsNotShown)
{
    // The placeholder sits after the links, so extra keys can be added without changing the rest.
    // Filling it returns a new string, which lets the base be used repeatedly.
    const QString base = QStringLiteral(R"({"language": "en-us", "title": "t", "links": [
        {"title": "a", "url": "1"}, {"title": "b", "url": "2"}] %1})");
    const LocalizedResource plain = ReadLocalized(base.arg(""));
    // The splash screen, the repair console text and the "what's included" title take no part in
    // the comparison. Code that relies on equality to notice changes will not see them.
    EXPECT_EQ(plain, ReadLocalized(base.arg(R"(, "splashScreen": {"fileName": "s.png"})")));
    EXPECT_EQ(plain,
              ReadLocalized(base.arg(R"(, "consoleDescriptionRepair": "c", "whatsIncludedTitle": "w")")));
    // The licence does count, and so does the order of links: the same two links swapped make the
    // resources unequal.
    EXPECT_NE(plain, ReadLocalized(base.arg(R"(, "licenseText": {"fileName": "l.txt"})")));
    EXPECT_NE(plain, ReadLocalized(QStringLiteral(R"({"language": "en-us", "title": "t", "links": [
        {"title": "b", "url": "2"}, {"title": "a", "url": "1"}]})")));
}

TEST(MediaResourceReader, ScaleFactorsBelowOneBecomeAHundred)
{
    // The first row has no key and the next two are out of range; each gives 100. A value of at
    // least one, such as 150, is kept.
    const std::pair<const char*, int> cases[] = {{"{}", 100},
                                                 {R"({"scaleFactor": 0})", 100},
                                                 {R"({"scaleFactor": -5})", 100},
                                                 {R"({"scaleFactor": 150})", 150}};
    for (const auto& [json, expected] : cases) {
        EXPECT_EQ(ReadMedia(QString::fromUtf8(json)).GetScaleFactor(), expected) << json;
    }
}

TEST(MediaResourceReader, MimeTypesAreCheckedAgainstTheSystemDatabase)
{
    EXPECT_EQ(ReadMedia(QStringLiteral(R"({"mimeType": "Image/PNG"})")).GetMimeType(), "image/png");
    // The message quotes the type as it was written, not in the lower-cased form used for accepted
    // types.
    EXPECT_EQ(MessageOf<Core::LogicErrorException>(
                  [] { ReadMedia(QStringLiteral(R"({"mimeType": "Image/X-Not-A-Type"})")); }),
              "Incorrect MIME type: Image/X-Not-A-Type");
    // An empty type is refused, although leaving the key out is allowed.
    EXPECT_EQ(MessageOf<Core::LogicErrorException>([] { ReadMedia(QStringLiteral(R"({"mimeType": ""})")); }),
              "Incorrect MIME type: ");

    // Every name and alias the database lists is accepted, in the case written and in capitals.
    QStringList names;
    const QList<QMimeType> types = QMimeDatabase().allMimeTypes();
    // Guards the loops below: if the database could not be loaded, they would run over nothing and
    // the test would pass without checking a type.
    ASSERT_GT(types.size(), 100);
    for (const QMimeType& type : types) {
        names << type.name() << type.aliases();
    }
    QJsonArray icons;
    // Each name is written twice, as listed and in capitals, so name i lands at positions 2i and
    // 2i + 1. Name 3, for instance, is at 6 and 7.
    for (const QString& name : names) {
        icons.append(QJsonObject{{"mimeType", name}});
        icons.append(QJsonObject{{"mimeType", name.toUpper()}});
    }
    const QString json = QString::fromUtf8(QJsonDocument(QJsonObject{{"icons", icons}}).toJson());
    // All types go through a single display. One refused type would throw and fail the test.
    const QList<MediaResource> read = ReadDisplay(json).GetIcons();
    // The count also shows that equal icons are not merged. It must hold before the indexing
    // below.
    ASSERT_EQ(read.size(), names.size() * 2);
    for (qsizetype i = 0; i < names.size(); ++i) {
        // The expected value is lower-cased as well, since names in the database may contain
        // capitals.
        EXPECT_EQ(read[2 * i].GetMimeType(), names[i].toLower());
        EXPECT_EQ(read[2 * i + 1].GetMimeType(), names[i].toLower());
    }
}

// The user interface language is fixed when the library loads, so each locale runs in a child process.
class CurrentLanguageTest : public ::testing::TestWithParam<std::tuple<const char*, const char*, const char*>>
{
};

// Starts this same executable with a different locale and runs only the child test in it. The
// expected titles travel in environment variables, because the child is an ordinary test without
// parameters.
TEST_P(CurrentLanguageTest, FollowsTheSystemLocaleThenEnglish)
{
    const auto [locale, bothTitle, germanOnlyTitle] = GetParam();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL takes precedence over LANG and the other LC_ variables, so settings inherited from
    // the machine do not interfere.
    environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    environment.insert(QStringLiteral("BRAMO_TEST_BOTH_TITLE"), QString::fromUtf8(bothTitle));
    environment.insert(QStringLiteral("BRAMO_TEST_GERMAN_ONLY_TITLE"), QString::fromUtf8(germanOnlyTitle));
    child.setProcessEnvironment(environment);
    // The child test is disabled so that a normal run skips it, where the variables would be
    // missing. It therefore needs the first flag as well as the filter.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=DisplayLocaleChild.*")});
    // If the child cannot start or does not finish in time, its output and exit code mean nothing,
    // so the test stops here.
    ASSERT_TRUE(child.waitForFinished(TestSupport::PatientWaitMs));
    const QByteArray output = child.readAllStandardOutput();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // The exit code is not enough: a filter that matches no test can also end with 0. This line
    // proves that one test really ran.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// Each row holds the locale, the title expected when English and German are offered, and the title
// expected when only German is. French falls back to English, or to a blank resource if there is
// none. Austrian German does the same, so the region must match too and "de-de" is not taken for
// it.
INSTANTIATE_TEST_SUITE_P(Locales, CurrentLanguageTest,
                         ::testing::Values(std::make_tuple("de_DE.UTF-8", "Deutsch", "Deutsch"),
                                           std::make_tuple("fr_FR.UTF-8", "English", ""),
                                           std::make_tuple("de_AT.UTF-8", "English", "")));

TEST(DisplayLocaleChild, DISABLED_PicksTheExpectedResource)
{
    const QString bothTitle = qEnvironmentVariable("BRAMO_TEST_BOTH_TITLE");
    const QString germanOnlyTitle = qEnvironmentVariable("BRAMO_TEST_GERMAN_ONLY_TITLE");
    EXPECT_EQ(ReadDisplay(englishAndGerman).GetCurrentLocalizedResource().GetTitle(), bothTitle);
    const LocalizedResource fromGermanOnly = ReadDisplay(germanOnly).GetCurrentLocalizedResource();
    EXPECT_EQ(fromGermanOnly.GetTitle(), germanOnlyTitle);
    // An empty expected title stands for the blank default, whose language is "en-us". Otherwise
    // the German resource must have been picked.
    EXPECT_EQ(fromGermanOnly.GetLanguage(), germanOnlyTitle.isEmpty() ? "en-us" : "de-de");
}
