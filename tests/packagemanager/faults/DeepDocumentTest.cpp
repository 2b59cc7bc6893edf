#include "core/json/JsonDocument.h"
#include "tests/support/MervikMachine.h"
#include "tests/support/MervikPackage.h"
#include "tests/support/TextFile.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace BramoInstaller::TestSupport {
namespace {

// A million unclosed arrays: far deeper than any stack can recurse.
QByteArray DeepArrays()
{
    return QByteArray("[").repeated(1000000);
}

struct DeepCase
{
    const char* name;
    /// Damages one document of the machine; the package manifest to install comes back in manifest.
    std::function<void(MervikMachine&, QString& manifest)> damage;
    int exitCode;
    /// The text the run must print on its error output; empty when it succeeds.
    const char* error;
};

class DeepDocumentTest : public ::testing::TestWithParam<DeepCase>
{
};

// Every document Mervik reads goes through one parser that refuses deep nesting, so a damaged file ends
// the run with the document's own error, or is replaced, instead of overflowing the stack in every run.
TEST_P(DeepDocumentTest, ADeeplyNestedDocumentIsRefusedAsCorrupted)
{
    MervikMachine mervik;
    ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString();
    QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"));
    GetParam().damage(mervik, manifest);
    ASSERT_FALSE(manifest.isEmpty());

    const ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest);
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.standardError.toStdString();
    EXPECT_TRUE(QString::fromUtf8(result.standardError).contains(QString::fromUtf8(GetParam().error)))
        << result.standardError.toStdString();
    EXPECT_TRUE(mervik.LatestLog().contains(QStringLiteral("nested deeper than 256 levels")));
    if (GetParam().exitCode == 0) {
        EXPECT_EQ(mervik.Owners(), QStringList{QStringLiteral("bramo.pkg|prod")});
        // The damaged shared manifest was replaced by a readable one.
        Core::Json::JsonDocument shared;
        ASSERT_EQ(shared.ParseJsonFile(mervik.DataFolder() + QStringLiteral("/shared.json")),
                  Core::ReturnCode::Success);
        EXPECT_EQ(shared.At("id").GetString(), QStringLiteral("bramo.installer.shared"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Readers, DeepDocumentTest,
    ::testing::Values(DeepCase{"SignedPackageManifest",
                               [](MervikMachine& mervik, QString& manifest) {
                                   MervikPackage package;
                                   package.members =
                                       QStringLiteral(R"("extra": )") + QString::fromLatin1(DeepArrays());
                                   manifest = WriteMervikPackage(mervik, QStringLiteral("deep"), package);
                               },
                               24, "it is corrupted or has wrong format"},
                      DeepCase{"SignedManagerManifest",
                               [](MervikMachine& mervik, QString&) {
                                   ASSERT_TRUE(
                                       mervik.WriteSignedFile(mervik.ManagerManifest(), DeepArrays()));
                               },
                               24, "it is corrupted or has wrong format"},
                      // The shared manifest carries no signature; a damaged one is replaced by a new one.
                      DeepCase{"UnsignedSharedManifest",
                               [](MervikMachine& mervik, QString&) {
                                   WriteFile(mervik.DataFolder() + QStringLiteral("/shared.json"),
                                             DeepArrays());
                               },
                               0, ""}),
    [](const ::testing::TestParamInfo<DeepCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace BramoInstaller::TestSupport
