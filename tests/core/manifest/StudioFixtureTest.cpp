#include "tests/support/StudioFixture.h"
#include "core/exception/Exceptions.h"
#include "core/manifest/reader/BootstrapperManifestReader.h"
#include "core/manifest/reader/ChannelManifestReader.h"
#include "core/manifest/reader/ContentManifestReader.h"
#include "core/manifest/reader/DownloadConfigurationManifestReader.h"
#include "core/manifest/reader/InstallerManifestReader.h"
#include "core/manifest/reader/PackageManifestReader.h"
#include "core/manifest/reader/StateManifestReader.h"
#include "core/manifest/reader/UnifiedPackageManifestReader.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TestCertificateAuthority.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;
using TestSupport::StudioFixture;

namespace {

class StudioFixtureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.IsValid());
        ASSERT_TRUE(fixture.IsValid());
        ASSERT_TRUE(authority.IsValid()) << authority.GetError().toStdString();
        ASSERT_TRUE(authority.InstallRoot(root.TrustDirectory()));
        ASSERT_TRUE(fixture.SignAll(authority)) << authority.GetError().toStdString();
    }

    // The file a reference names, with the checksums it gives for it.
    template <typename T> std::unique_ptr<T> LoadReferenced(const ManifestReference& reference)
    {
        const Payload payload = reference.GetPayloads().value(0);
        EXPECT_FALSE(payload.GetCheckSums().isEmpty()) << reference.GetId().toStdString();
        return LoadVerifiedManifest<T>(fixture.Path(payload.GetFileName()), payload.GetCheckSums());
    }

    TestSupport::TempSystemRoot root;
    StudioFixture fixture{root};
    TestSupport::TestCertificateAuthority authority{root.Path("ca")};
};

QSet<QString> ObjectIds(const QList<std::shared_ptr<UnifiedPackageManifest>>& packages)
{
    QSet<QString> ids;
    for (const auto& package : packages) {
        ids.insert(package->GetObjectId());
    }
    return ids;
}

} // namespace

TEST_F(StudioFixtureTest, ChannelLeadsThroughTheProductToTheContentPackages)
{
    const auto channel = LoadVerifiedManifest<ChannelManifest>(fixture.Path("channel.json"), {});
    ASSERT_EQ(channel->GetPackages().size(), 1);
    EXPECT_TRUE(channel->GetPackages()[0]->GetPackageVersion().MatchRange(Core::Version("24.1.0.118")));

    const auto product = LoadReferenced<PackageManifest>(*channel->GetPackages()[0]);
    EXPECT_EQ(product->GetObjectId(), channel->GetPackages()[0]->GetObjectId());
    EXPECT_EQ(product->GetBuildDateString(), "2024-05-17T10:30:00Z");
    ASSERT_EQ(product->GetPackages().size(), 1);
    ASSERT_EQ(product->GetIncludes().size(), 1);

    const auto content = LoadReferenced<ContentManifest>(*product->GetIncludes()[0]);
    const QList<std::shared_ptr<UnifiedPackageManifest>> packages = content->GetPackages();
    ASSERT_EQ(packages.size(), 4);
    QSet<QString> ids;
    for (const auto& package : packages) {
        ids.insert(package->GetId());
        EXPECT_FALSE(package->GetPayloads().isEmpty()) << package->GetId().toStdString();
    }
    // Every dependency of the product's own package is a package of the content.
    for (const Dependency& dependency : product->GetPackages()[0]->GetDependencies()) {
        EXPECT_TRUE(ids.contains(dependency.GetId())) << dependency.GetId().toStdString();
    }

    // The packages also stand alone, signed, as the package manager caches them.
    QSet<QString> standalone;
    for (const char* name : {"studio-core", "studio-runtime", "studio-docs", "studio-eclipse"}) {
        const auto package = LoadSignedManifest<UnifiedPackageManifest>(
            fixture.Path(QStringLiteral("packages/%1.json").arg(name)));
        standalone.insert(package->GetObjectId());
    }
    EXPECT_EQ(standalone, ObjectIds(packages));

    const auto core = LoadManifest<UnifiedPackageManifest>(fixture.Path("packages/studio-core.json"));
    EXPECT_EQ(core->GetShortcuts().size(), 1);
    EXPECT_FALSE(core->GetIDEIntegration().GetEclipse().GetPackages().isEmpty());
    EXPECT_FALSE(core->GetPreRequisites().GetNativeDependencies().isEmpty());
    EXPECT_FALSE(core->GetInstallationCondition().GetExpression().isEmpty());
}

TEST_F(StudioFixtureTest, BootstrapperStateAndDownloadConfigurationMatchTheProduct)
{
    const auto channel = LoadManifest<ChannelManifest>(fixture.Path("channel.json"));
    ASSERT_EQ(channel->GetIncludes().size(), 1);
    const auto bootstrapper = LoadReferenced<BootstrapperManifest>(*channel->GetIncludes()[0]);
    ASSERT_EQ(bootstrapper->GetPackages().size(), 2);
    const auto* installer = static_cast<InstallerManifest*>(bootstrapper->GetPackages()[0].get());
    EXPECT_EQ(installer->GetPackages().size(), 1);
    EXPECT_EQ(bootstrapper->GetStartupProduct().GetPackageId(), "bramo.studio.product");

    const auto content = LoadManifest<ContentManifest>(fixture.Path("content.json"));
    const QSet<QString> contentIds = ObjectIds(content->GetPackages());
    const auto state = LoadManifest<StateManifest>(fixture.Path("state.json"));
    EXPECT_EQ(state->GetPackages().size(), 4);
    for (const PackageState& package : state->GetPackages()) {
        EXPECT_TRUE(contentIds.contains(package.GetObjectId())) << package.GetObjectId().toStdString();
    }
    const auto download = LoadManifest<DownloadConfigurationManifest>(fixture.Path("downloadconfig.json"));
    EXPECT_EQ(download->GetStartupProduct().GetId(), bootstrapper->GetStartupProduct().GetId());
    for (const Manifest& package : download->GetPackages()) {
        EXPECT_TRUE(contentIds.contains(package.GetObjectId())) << package.GetObjectId().toStdString();
    }
}

TEST_F(StudioFixtureTest, AChangedContentFileIsRefused)
{
    const auto product = LoadManifest<PackageManifest>(fixture.Path("product.json"));
    TestSupport::WriteFile(fixture.Path("content.json"),
                           "{\"id\": \"bramo.studio.content\", \"version\": \"24.1\", "
                           "\"type\": \"contentmanifest\"}");
    EXPECT_THROW(LoadReferenced<ContentManifest>(*product->GetIncludes()[0]), Core::ChecksumException);
    EXPECT_THROW(LoadSignedManifest<UnifiedPackageManifest>(fixture.Path("content.json")),
                 Core::SignatureException);
}
