#include "core/exception/LogicErrorException.h"
#include "core/exception/ManifestSchemaException.h"
#include "core/packagemanager/manifest/SessionManifestReader.h"
#include "core/packagemanager/manifest/SessionManifestWriter.h"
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

const QString Header = QStringLiteral(R"("id": "s1", "version": "1.0", "type": "sessionmanifest")");

std::unique_ptr<SessionManifest> Read(const QString& body)
{
    return ReadJsonText(QStringLiteral("{") + Header + body + QStringLiteral("}"),
                        &DeserializeSessionManifest);
}

QString WriteToFile(const SessionManifest& manifest)
{
    return TestSupport::WriteToJsonFile(manifest, &SerializeSessionManifest);
}

const char* const FullBody = R"js(,
    "deferredCustomActions": [{"id": "ca1", "fileName": "run.sh", "function": "Main", "ignoreFailure": true,
        "manifestPath": "/m/pkg.json", "manifestObjectId": "pkg,v=1.0", "workingDirectory": "/w",
        "parameters": ["-a", "b"],
        "certificateFileNames": ["root.pem", "ca.pem"]}],
    "eclipse": {"path": "/opt/eclipse",
        "install": [{"id": "plug", "version": "1.2", "fileName": "plug.zip",
                     "dependencies": [{"id": "core", "version": "[1.0,2.0)"
}, {"id": "any"}]
}],
        "remove": [{"id": "oldplug", "version": "[0.5,1.0)"}]
},
    "visualStudio": {
        "install": [{"id": "ext", "version": "3.0", "fileName": "ext.vsix", "vsVersion": ["16.0", "17.0"]}],
        "remove": {"id": "oldext", "vsVersion": "15.0"}})js";

} // namespace

TEST(SessionManifestJson, EveryGroupSurvivesAFileAndKeepsItsValues)
{
    const auto manifest = Read(QString::fromUtf8(FullBody));
    const QString text = WriteToFile(*manifest);
    const auto reread = ReadJsonText(text, &DeserializeSessionManifest);

    EXPECT_EQ(reread->GetType(), ManifestType::SessionManifest);
    EXPECT_EQ(reread->GetEclipsePath(), "/opt/eclipse");
    const ActionInstall plug = reread->GetEclipseActionsInstall().value(0);
    EXPECT_EQ(plug.GetFileName(), "plug.zip");
    EXPECT_EQ(plug.GetVersion(), Core::Version("1.2"));
    ASSERT_EQ(plug.GetDependencies().size(), 2);
    EXPECT_EQ(plug.GetDependencies()[0].GetVersion(), Core::VersionRange("[1.0,2.0)"));
    EXPECT_TRUE(plug.GetDependencies()[1].GetVersion().IsMatchAnyVersion());
    EXPECT_EQ(reread->GetEclipseActionsRemove().value(0).GetVersion(), Core::VersionRange("[0.5,1.0)"));
    EXPECT_EQ(reread->GetVSActionsInstall().value(0).GetVSVersions(),
              (QList<Core::Version>{Core::Version("16.0"), Core::Version("17.0")}));
    const VSActionRemove oldExt = reread->GetVSActionsRemove().value(0);
    EXPECT_TRUE(oldExt.GetVersion().IsMatchAnyVersion());
    EXPECT_EQ(oldExt.GetVSVersions(), QList<Core::Version>{Core::Version("15.0")});
    const DeferredCustomAction action = reread->GetDeferredCustomActions().value(0);
    EXPECT_EQ(action.GetFunction(), "Main");
    EXPECT_TRUE(action.GetIgnoreFailure());
    EXPECT_EQ(action.GetManifestPath(), "/m/pkg.json");
    EXPECT_EQ(action.GetManifestObjectId(), "pkg,v=1.0");
    EXPECT_EQ(action.GetWorkingDirectory(), "/w");
    EXPECT_EQ(action.GetParameters(), (QList<QString>{"-a", "b"}));
    // The certificate names are read but not written back.
    EXPECT_EQ(manifest->GetDeferredCustomActions()[0].GetCertificateFileNames(),
              (QList<QString>{"root.pem", "ca.pem"}));
    EXPECT_TRUE(action.GetCertificateFileNames().isEmpty());

    const QJsonObject root = ParsedObject(text);
    EXPECT_TRUE(root.value("deferredCustomActions").toArray()[0].toObject().value("ignoreFailure").isBool());
    EXPECT_FALSE(
        root.value("deferredCustomActions").toArray()[0].toObject().contains("certificateFileNames"));
    EXPECT_EQ(root.value("visualStudio").toObject().value("remove").toArray()[0].toObject().value("version"),
              Core::VersionRange().ToString());
    // Groups follow the header in a fixed order.
    EXPECT_LT(text.indexOf("\"type\""), text.indexOf("\"eclipse\""));
    EXPECT_LT(text.indexOf("\"eclipse\""), text.indexOf("\"visualStudio\""));
    EXPECT_LT(text.indexOf("\"visualStudio\""), text.indexOf("\"deferredCustomActions\""));
}

TEST(SessionManifestJson, OnlyTheGroupsThatHoldWorkAreWritten)
{
    const auto onlyAction = Read(R"(, "deferredCustomActions": {"id": "ca", "fileName": "x"})");
    const QJsonObject first = ParsedObject(WriteToFile(*onlyAction));
    EXPECT_FALSE(first.contains("eclipse"));
    EXPECT_FALSE(first.contains("visualStudio"));
    EXPECT_EQ(first.value("deferredCustomActions").toArray().size(), 1);
    EXPECT_TRUE(first.value("deferredCustomActions").toArray()[0].toObject().value("parameters").isArray());
    // An action recorded without the manifest's object id is written back without it.
    EXPECT_FALSE(first.value("deferredCustomActions").toArray()[0].toObject().contains("manifestObjectId"));

    const auto onlyRemove = Read(R"(, "eclipse": {"path": "", "remove": {"id": "p"}})");
    const QJsonObject eclipse = ParsedObject(WriteToFile(*onlyRemove)).value("eclipse").toObject();
    EXPECT_EQ(eclipse.keys(), (QStringList{"path", "remove"}));

    const auto empty = Read(R"(, "eclipse": {"path": "/e"}, "visualStudio": {})");
    const QJsonObject bare = ParsedObject(WriteToFile(*empty));
    EXPECT_EQ(bare.keys(), (QStringList{"id", "type", "version"}));
}

TEST(SessionManifestJson, ALoneObjectCountsAsAListOfOne)
{
    const auto manifest = Read(
        R"(, "eclipse": {"path": "/e", "install": {"id": "p", "fileName": "p.zip", "dependencies": {"id": "d"}}})");
    ASSERT_EQ(manifest->GetEclipseActionsInstall().size(), 1);
    EXPECT_EQ(manifest->GetEclipseActionsInstall()[0].GetDependencies().size(), 1);
    EXPECT_EQ(manifest->GetEclipseActionsInstall()[0].GetVersion(), Core::Version());
}

TEST(SessionManifestJson, MissingKeysAndWrongTypesAreRejected)
{
    const struct
    {
        const char* body;
        const char* message;
    } cases[] = {
        {R"(, "eclipse": {"install": []})",
         "'class BramoInstaller::DataModel::SessionManifest' field 'path' not found"},
        {R"(, "visualStudio": {"install": [{"id": "e", "fileName": "e.vsix"}]})",
         "'class BramoInstaller::DataModel::VSActionInstall' field 'vsVersion' not found"},
        {R"(, "visualStudio": {"remove": [{"id": "e"}]})",
         "'class BramoInstaller::DataModel::VSActionRemove' field 'vsVersion' not found"},
        {R"(, "eclipse": {"path": "", "install": [{"id": "p"}]})",
         "'class BramoInstaller::DataModel::ActionInstall' field 'fileName' not found"},
        {R"(, "eclipse": {"path": "", "remove": [{"version": "1.0"}]})",
         "'class BramoInstaller::DataModel::ActionRemove' field 'id' not found"},
        {R"(, "eclipse": {"path": "", "install": [{"id": "p", "fileName": "f", "dependencies": [{}]}]})",
         "'class BramoInstaller::DataModel::PluginDependency' field 'id' not found"},
        {R"(, "deferredCustomActions": [{"id": "ca"}])",
         "'class BramoInstaller::DataModel::DeferredCustomAction' field 'fileName' not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(MessageOf<ManifestSchemaException>([&] { Read(QString::fromUtf8(c.body)); }),
                  QString::fromUtf8(c.message));
    }
    EXPECT_EQ(MessageOf<ManifestSchemaException>([] {
                  ReadJsonText(R"({"id": "s1", "version": "1.0", "type": "sharedmanifest"})",
                               &DeserializeSessionManifest);
              }),
              "Manifest type 'sharedmanifest' doesn't match expected type 'sessionmanifest'.");
    EXPECT_THROW(
        Read(R"(, "eclipse": {"path": "", "install": [{"id": "p", "fileName": "f", "version": "x.y"}]})"),
        Core::LogicErrorException);
    EXPECT_THROW(Read(R"(, "deferredCustomActions": [{"id": "a/b", "fileName": "f"}])"),
                 Core::LogicErrorException);
}

TEST(SessionManifestJson, DuplicatesInTheFileAreDroppedWithTheirWarnings)
{
    LogCapture log;
    const auto manifest = Read(R"(,
        "eclipse": {"path": "", "install": [{"id": "p", "version": "1.0", "fileName": "a"},
                                            {"id": "p", "version": "1.0.0", "fileName": "b"}]},
        "visualStudio": {"install": [{"id": "e", "version": "2", "fileName": "e", "vsVersion": ["16.0", "17.0"]},
                                     {"id": "e", "version": "2", "fileName": "e", "vsVersion": ["17.0", "16.0"]}]})");
    EXPECT_EQ(manifest->GetEclipseActionsInstall().size(), 1);
    EXPECT_EQ(manifest->GetVSActionsInstall().size(), 2);
    EXPECT_TRUE(
        log.Contains("<SessionManifest::PushBackEclipseActionInstall>. SessionManifest [s1] already has "
                     "ActionInstall [p] with version [1.0.0]"));
    EXPECT_TRUE(log.Contains("Deserializing Session Manifest from JSON - done."));
}
