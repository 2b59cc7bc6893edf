/*
 * Takes shared manifests through JSON in both directions: text is read into the model, the model
 * is written to a file, and the written text is read again. Read supplies the header keys, so a
 * test spells out just the part it is about. The tests fix the shape of the written file, the
 * looser forms accepted on input, and the exact message of the ManifestSchemaException for
 * rejected input.
 */
#include "core/exception/ManifestSchemaException.h"
#include "core/packagemanager/manifest/SharedManifestReader.h"
#include "core/packagemanager/manifest/SharedManifestWriter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManifestReading.h"
#include "tests/support/ManifestWriting.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;
using TestSupport::LogCapture;
using TestSupport::MessageOf;
using TestSupport::ParsedObject;
using TestSupport::ReadJsonText;

namespace {

// Holds the inside of an object without its braces, so that Read can append further keys before
// closing it.
const QString Header =
    QStringLiteral(R"("id": "bramo.installer.shared", "version": "1.0", "type": "sharedmanifest")");

// The body follows the header directly, so it must be empty or begin with a comma.
std::unique_ptr<SharedManifest> Read(const QString& body)
{
    return ReadJsonText(QStringLiteral("{") + Header + body + QStringLiteral("}"),
                        &DeserializeSharedManifest);
}

QString WriteToFile(const SharedManifest& manifest)
{
    return TestSupport::WriteToJsonFile(manifest, &SerializeSharedManifest);
}

} // namespace

TEST(SharedManifestJson, AnEmptyManifestWritesAnEmptyShortcutList)
{
    const auto manifest = Read(QString());
    const QString text = WriteToFile(*manifest);
    const QJsonObject root = ParsedObject(text);
    EXPECT_EQ(root.value("id").toString(), "bramo.installer.shared");
    EXPECT_EQ(root.value("version").toString(), "1.0");
    EXPECT_EQ(root.value("type").toString(), "sharedmanifest");
    // An unset language leaves its key out, whereas an empty shortcut list is still written as an
    // array.
    EXPECT_FALSE(root.contains("language"));
    ASSERT_TRUE(root.value("shortcuts").isArray());
    EXPECT_TRUE(root.value("shortcuts").toArray().isEmpty());
    // The order is checked in the raw text because QJsonObject sorts its keys and would hide it.
    EXPECT_LT(text.indexOf("\"id\""), text.indexOf("\"shortcuts\""));
}

TEST(SharedManifestJson, ShortcutsAndTheirPackagesSurviveAFile)
{
    // The second shortcut gives "packages" as a lone object, which is read as a list with one
    // package.
    auto manifest = Read(QStringLiteral(R"(, "language": "en-us", "shortcuts": [
        {"id": "app", "path": "/menu/app.desktop", "packages": [
            {"id": "tools", "version": "1.0", "type": "component"},
            {"id": "docs", "version": "2.1", "type": "product", "language": "de-de"}]},
        {"id": "gone", "path": "/menu/gone.desktop", "packages": {"id": "old", "version": "1", "type": "msi"}}])"));
    // The list is taken by reference so that the removal reaches the manifest written below. The
    // shortcut itself stays, now without packages.
    manifest->GetShortcutsByReference()[1].RemovePackage("old", "1");

    const auto reread = ReadJsonText(WriteToFile(*manifest), &DeserializeSharedManifest);
    EXPECT_EQ(reread->GetLanguage(), "en-us");
    const QList<ShortcutReference> shortcuts = reread->GetShortcuts();
    ASSERT_EQ(shortcuts.size(), 2);
    EXPECT_EQ(shortcuts[0].GetPath(), "/menu/app.desktop");
    ASSERT_EQ(shortcuts[0].GetPackages().size(), 2);
    EXPECT_EQ(shortcuts[0].GetPackages()[1].GetLanguage(), "de-de");
    EXPECT_EQ(shortcuts[0].GetPackages()[1].GetType(), ManifestType::Product);
    EXPECT_TRUE(shortcuts[1].GetPackages().isEmpty());

    // Looks at the written JSON, since reading it back would not tell a missing key from an empty
    // value: "tools" has no language and gets no key, and the emptied package list is written as
    // [].
    const QJsonArray written = ParsedObject(WriteToFile(*manifest)).value("shortcuts").toArray();
    EXPECT_FALSE(written[0].toObject().value("packages").toArray()[0].toObject().contains("language"));
    EXPECT_TRUE(written[1].toObject().value("packages").isArray());
    EXPECT_TRUE(written[1].toObject().value("packages").toArray().isEmpty());
}

TEST(SharedManifestJson, ALoneShortcutObjectCountsAsAListAndDuplicatesAreDropped)
{
    const auto single = Read(QStringLiteral(R"(, "shortcuts": {"id": "app", "path": "/a"})"));
    EXPECT_EQ(single->GetShortcuts().size(), 1);

    LogCapture log;
    // Both entries have the same id and path. Reading adds them through PushBackShortcut, which
    // keeps the first and logs a warning, so the duplicate is no error.
    const auto twice =
        Read(QStringLiteral(R"(, "shortcuts": [{"id": "app", "path": "/a"}, {"id": "app", "path": "/a"}])"));
    EXPECT_EQ(twice->GetShortcuts().size(), 1);
    EXPECT_TRUE(
        log.Contains("<SharedManifest::PushBackShortcut>. SharedManifest [bramo.installer.shared] already "
                     "has Shortcut [app]"));
    EXPECT_TRUE(log.Contains("Deserializing Shared Manifest from JSON - done."));
}

TEST(SharedManifestJson, MissingKeysAndAnotherTypeAreRejected)
{
    // The message names the class that owns the missing field: a package without a type is
    // reported against Manifest, a shortcut without a path against ShortcutReference. The last
    // case has its keys but the wrong type.
    const struct
    {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"id": "s", "version": "1.0", "type": "sharedmanifest", "shortcuts": [{"id": "a", "path": "/a",
            "packages": [{"id": "p", "version": "1.0"}]}]})",
         "'class BramoInstaller::DataModel::Manifest' field 'type' not found"},
        {R"({"id": "s", "version": "1.0", "type": "sharedmanifest", "shortcuts": [{"id": "a"}]})",
         "'class BramoInstaller::DataModel::ShortcutReference' field 'path' not found"},
        {R"({"id": "s", "version": "1.0", "type": "sessionmanifest"})",
         "Manifest type 'sessionmanifest' doesn't match expected type 'sharedmanifest'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(MessageOf<ManifestSchemaException>(
                      [&] { ReadJsonText(QString::fromUtf8(c.json), &DeserializeSharedManifest); }),
                  QString::fromUtf8(c.message));
    }
}
