#include "core/manifest/SharedManifest.h"
#include "core/exception/CoreException.h"
#include "core/json/JsonDocument.h"
#include "core/manifest/LocalizedConfig.h"
#include "core/manifest/reader/ManifestHeaderReader.h"
#include "tests/support/JsonReadOutcome.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;

namespace {

Manifest Package(const QString& id, const QString& version)
{
    Core::Json::JsonDocument document;
    document.ParseJsonString(
        QStringLiteral(R"({"id":"%1","version":"%2","type":"component"})").arg(id, version));
    return DeserializeManifest(document.GetJsonObject());
}

ShortcutReference Reference(const QString& id, const QString& path)
{
    ShortcutReference reference;
    reference.SetId(id);
    reference.SetPath(path);
    return reference;
}

} // namespace

TEST(ShortcutReference, PackagesAreKeptOncePerIdAndVersion)
{
    TestSupport::LogCapture log;
    ShortcutReference reference = Reference("app.lnk", "/usr/share/applications/app.desktop");
    reference.PushBackPackage(Package("tools", "1.0"));
    reference.PushBackPackage(Package("tools", "2.0"));
    reference.PushBackPackage(Package("tools", "1.0.0"));
    EXPECT_EQ(reference.GetPackages().size(), 2);
    EXPECT_TRUE(
        log.Contains("<SharedManifest::PushBackPackage>. Shortcut [app.lnk] already has Package [tools]"));

    // Versions compare as versions: a reference recorded as 1.0 is removed by a request for 1.0.0.
    reference.RemovePackage("tools", "1.0.0");
    ASSERT_EQ(reference.GetPackages().size(), 1);
    EXPECT_EQ(reference.GetPackages()[0].GetVersion(), Core::Version("2.0"));
    reference.RemovePackage("Tools", "2.0");
    reference.RemovePackage("tools", "not a version");
    EXPECT_EQ(reference.GetPackages().size(), 1);
}

TEST(SharedManifest, KeepsAShortcutWhileAnyPackageReferencesIt)
{
    TestSupport::LogCapture log;
    SharedManifest shared;
    EXPECT_EQ(shared.GetType(), ManifestType::SharedManifest);
    const QString path = "/usr/share/applications/app.desktop";
    shared.PushBackShortcut(Reference("app", path));
    shared.PushBackShortcut(Reference("app", path));
    shared.PushBackShortcut(Reference("app", "/home/u/Desktop/app.desktop"));
    EXPECT_EQ(shared.GetShortcuts().size(), 2);
    EXPECT_TRUE(
        log.Contains("<SharedManifest::PushBackShortcut>. SharedManifest [] already has Shortcut [app]"));

    ShortcutReference& created = shared.GetShortcutsByReference()[0];
    created.PushBackPackage(Package("a", "1"));
    created.PushBackPackage(Package("b", "1"));

    created.RemovePackage("a", "1");
    shared.RemoveShortcut("app", path);
    ASSERT_EQ(shared.GetShortcuts().size(), 2) << "b still references it";

    shared.GetShortcutsByReference()[0].RemovePackage("b", "1");
    shared.RemoveShortcut("app", path);
    ASSERT_EQ(shared.GetShortcuts().size(), 1);
    EXPECT_EQ(shared.GetShortcuts()[0].GetPath(), "/home/u/Desktop/app.desktop");
}

TEST(LocalizedConfigReader, NormalisesTheLanguageAndRequiresItsKeys)
{
    const auto read = [](const char* json, QString* error) {
        return TestSupport::ReadJsonTextOr(json, &DeserializeLocalizedConfig, error);
    };
    QString error;
    const LocalizedConfig config =
        read(R"({"language":"de_DE","directory":"Tools","title":"Werkzeug"})", &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(config.GetLanguage(), "de-de");
    EXPECT_TRUE(config.GetDescription().isEmpty());
    EXPECT_EQ(LocalizedConfig().GetLanguage(), "en-us");

    read(R"({"language":"de","title":"x"})", &error);
    EXPECT_EQ(error, "'class BramoInstaller::DataModel::LocalizedConfig' field 'directory' not found");
}
