/*
 * Checks how the IDE integration block of a manifest is turned into its Eclipse, Visual Studio and
 * Xcode parts, including which keys are required and how repeats are handled. JSON text goes
 * through Read to DeserializeIDEIntegration; ErrorOf runs the same path but keeps only the
 * message. Log captures confirm that dropped duplicates are reported. A last test covers the text
 * conversions of the Eclipse and Xcode source enumerations.
 */
#include "core/exception/Exceptions.h"
#include "core/json/JsonDocument.h"
#include "core/manifest/IDEIntegration.h"
#include "tests/support/JsonReadOutcome.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;

namespace {

// Callers that look at the result leave error null; ErrorOf passes a string to receive the message
// of a failed read.
IDEIntegration Read(const char* json, QString* error = nullptr)
{
    return TestSupport::ReadJsonTextOr(json, &DeserializeIDEIntegration, error);
}

// An empty string means that the read succeeded, which is how the tests below assert acceptance.
QString ErrorOf(const char* json)
{
    QString error;
    Read(json, &error);
    return error;
}

} // namespace

TEST(IDEIntegrationReader, EclipseBlockWithPackages)
{
    TestSupport::LogCapture log;
    // The raw string needs the json delimiter because ranges such as "[4.2,5.0)" contain a
    // parenthesis followed by a quote, which would end a plain raw literal.
    const IDEIntegration integration = Read(R"json({"eclipse":{"supportedVersion":["[4.2,5.0)","4.30"],
        "embeddedEclipsePath":"eclipse","eclipsePackages":{"id":"org.bramo.tools","version":"4.2.1.qualifier-1200",
        "fileName":"tools.zip","displayName":"Tools",
        "dependencies":[{"id":"a.b","version":"[1.0,2.0)"},{"id":"a.b","version":"[2.0,3.0)"},
                        {"id":"a.b","version":"[1.0,2.0)"}],
        "installCondition":{"expression":"[X] == 1"},"supportedTarget":["custom","embedded","custom"]}}})json");
    const Eclipse eclipse = integration.GetEclipse();
    EXPECT_EQ(eclipse.GetSupportedVersions().size(), 2);
    // A bare "4.30" is accepted beside interval notation and covers at least that version itself.
    EXPECT_TRUE(eclipse.GetSupportedVersions()[1].MatchRange(Core::Version("4.30")));
    EXPECT_EQ(eclipse.GetEmbeddedEclipsePath(), "eclipse");
    // "eclipsePackages" holds a lone object here, which counts as a list of one.
    ASSERT_EQ(eclipse.GetPackages().size(), 1);
    const EclipsePackage package = eclipse.GetPackages()[0];
    // The fourth part of the Eclipse version moves behind a hyphen: 4.2.1.qualifier-1200 becomes
    // 4.2.1-qualifier-1200.
    EXPECT_EQ(package.GetVersion().ToString(), "4.2.1-qualifier-1200");
    // Three entries share the id a.b, but only the exact repeat of [1.0,2.0) is dropped; the same
    // id with another range is a separate dependency.
    EXPECT_EQ(package.GetDependencies().size(), 2);
    EXPECT_TRUE(log.Contains(
        "<IDEPlugin::PushBackDependency> IDEPlugin [org.bramo.tools] already has dependency [a.b]"));
    EXPECT_EQ(package.GetInstallCondition().GetExpression(), "[X] == 1");
    // Repeated targets are stored once, in the order in which they first appear.
    EXPECT_EQ(package.GetSupportedTargets(),
              (QList<SupportedTarget>{SupportedTarget::Custom, SupportedTarget::Embedded}));
    EXPECT_TRUE(log.Contains("<Eclipse package org.bramo.tools already has supported target custom"));
    // Blocks absent from the JSON leave empty parts, not errors.
    EXPECT_TRUE(integration.GetVisualStudio().GetPackages().isEmpty());
    EXPECT_TRUE(integration.GetXcode().GetSupportedVersions().isEmpty());
}

TEST(IDEIntegrationReader, VisualStudioBlockNeedsAVersionKey)
{
    // One of the two version keys must be present. The next check shows that the build tools key
    // is enough, even with an empty array.
    EXPECT_EQ(ErrorOf(R"({"visualStudio":{"vsixPackages":[]}})"),
              "Visual Studio supported versions not found");
    EXPECT_TRUE(ErrorOf(R"({"visualStudio":{"supportedBuildToolsVersion":[]}})").isEmpty());

    TestSupport::LogCapture log;
    const VisualStudio vs = Read(R"({"visualStudio":{"supportedVersion":["16.0","17.0"],"vsixPackages":
        {"id":"ext","fileName":"ext.vsix","vsVersion":["16.0","16.0"],"certificateFileNames":"c.cer"}}})")
                                .GetVisualStudio();
    EXPECT_EQ(vs.GetSupportedVersions(),
              (QList<Core::Version>{Core::Version("16.0"), Core::Version("17.0")}));
    ASSERT_EQ(vs.GetPackages().size(), 1);
    // "16.0" is listed twice and kept once, with a log entry for the repeat.
    EXPECT_EQ(vs.GetPackages()[0].GetVSVersions().size(), 1);
    EXPECT_EQ(vs.GetPackages()[0].GetCertificateFileNames(), QList<QString>{"c.cer"});
    // A VSIX package may omit "version" and then has the default one, whereas an Eclipse package
    // without it is refused in the next test.
    EXPECT_EQ(vs.GetPackages()[0].GetVersion(), Core::Version());
    EXPECT_TRUE(log.Contains("<VSIXPackage::PushBackVSVersion>. Package ext already has VSVersion 16.0"));
}

TEST(IDEIntegrationReader, MissingKeysNameTheClassAtWhoseLevelTheyAreRead)
{
    // The class in a message tells which level reads the key: a missing "id" is blamed on
    // IDEPlugin, a missing "version" on EclipsePackage, though both belong to one JSON object.
    const struct
    {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"xcode":{}})",
         "'class BramoInstaller::DataModel::IDEClient<class BramoInstaller::Core::VersionRange,"
         "class BramoInstaller::DataModel::IDEPlugin>' field 'supportedVersion' not found"},
        {R"({"eclipse":{"eclipsePackages":{"id":"a","fileName":"f"}}})",
         "'class BramoInstaller::DataModel::EclipsePackage' field 'version' not found"},
        {R"({"eclipse":{"eclipsePackages":{"version":"1","fileName":"f"}}})",
         "'class BramoInstaller::DataModel::IDEPlugin' field 'id' not found"},
        {R"({"visualStudio":{"supportedVersion":"16.0","vsixPackages":{"id":"a","fileName":"f"}}})",
         "'class BramoInstaller::DataModel::VSIXPackage' field 'vsVersion' not found"},
        {R"({"eclipse":{"eclipsePackages":{"id":"a","version":"1","fileName":"f","dependencies":{}}}})",
         "'class BramoInstaller::DataModel::PluginDependency' field 'id' not found"},
        {R"({"eclipse":{"eclipsePackages":{"id":"a b","version":"1","fileName":"f"}}})",
         "Incorrect id format: 'a b'"},
        {R"({"eclipse":{"eclipsePackages":{"id":"a","version":"1","fileName":"f","supportedTarget":["Custom"]}}})",
         "'Custom' is unknown enum type name. Conversion to string is failed."},
        {R"({"visualStudio":{"supportedVersion":"16.0","vsixPackages":{"id":"a","fileName":"f","vsVersion":"16",
            "version":"4.2.1.qualifier"}}})",
         nullptr},
        {R"({"eclipse":[]})", "JSON value 'eclipse' is not object"},
    };
    for (const auto& c : cases) {
        const QString error = ErrorOf(c.json);
        // A null message marks a row that must fail but whose wording is not pinned down.
        if (c.message == nullptr) {
            EXPECT_FALSE(error.isEmpty()) << c.json; // a VSIX package takes plain versions only
        } else {
            EXPECT_EQ(error, QString::fromLatin1(c.message)) << c.json;
        }
    }
    // Eclipse needs no supported versions; a lone target text that is not an array is ignored.
    EXPECT_TRUE(ErrorOf(R"({"eclipse":{}})").isEmpty());
    // The package is again a lone object and is still read; only the target list insists on an
    // array.
    EXPECT_TRUE(
        Read(
            R"({"eclipse":{"eclipsePackages":{"id":"a","version":"1","fileName":"f","supportedTarget":"custom"}}})")
            .GetEclipse()
            .GetPackages()[0]
            .GetSupportedTargets()
            .isEmpty());
}

TEST(IDESources, ConvertToAndFromText)
{
    // Case is ignored, and a text with no match gives None instead of throwing, unlike
    // "supportedTarget", where "Custom" is an error.
    EXPECT_EQ(StringToEclipseSource("Embedded"), EclipseSource::Embedded);
    EXPECT_EQ(StringToEclipseSource("external"), EclipseSource::None);
    EXPECT_EQ(EclipseSourceToString(EclipseSource::None), "none");
    EXPECT_EQ(StringToXCodeSource("CUSTOM"), XCodeSource::Custom);
    EXPECT_EQ(XCodeSourceToString(XCodeSource::Custom), "custom");
}
