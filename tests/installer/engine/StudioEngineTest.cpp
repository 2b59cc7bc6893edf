#include "tests/installer/engine/StudioEngineTest.h"
#include "tests/installer/engine/SignedInstallerManifest.h"

#include "installer/packages/Package.h"
#include "installer/packages/Product.h"
#include "installer/packages/UnifiedObjectsPool.h"

namespace BramoInstaller::TestSupport {

void StudioEngineTest::SetUp()
{
    ASSERT_TRUE(root.IsValid());
    ASSERT_TRUE(authority.IsValid()) << authority.GetError().toStdString();
    ASSERT_TRUE(authority.InstallRoot(root.TrustDirectory()));
    ASSERT_EQ(WriteSignedInstallerManifest(root, authority), InstallerManifestPath());
    installer = MakeInstaller();
    installer->CreateInstance(QString());
}

std::unique_ptr<OpenInstaller> StudioEngineTest::MakeInstaller()
{
    return std::make_unique<OpenInstaller>(InstallerManifestPath());
}

InstallClient::Product* StudioEngineTest::AddStudio(bool installed)
{
    studio = std::make_unique<StudioPackage>(root, authority);
    EXPECT_TRUE(studio->IsValid());
    InstallClient::Package* package =
        installer->GetPackagesPool().Add(studio->ManifestPath(), installer->GetSharedMetaVariables());
    package->LoadContent();
    studioProduct = installer->GetProductsPool().Add(package, package->GetPackages().front().get());
    EXPECT_EQ(studioProduct->LoadGraph(), Core::ReturnCode::Success);
    studioProduct->SetInstalled(installed);
    return studioProduct;
}

InstallClient::Product* StudioEngineTest::ActivateStudio(Core::InstallMode mode)
{
    InstallClient::Product* product = AddStudio(false);
    EXPECT_EQ(installer->SetActiveProduct(StudioPackage::ProductId(), StudioPackage::ProductVersion(),
                                          StudioPackage::ProductLanguage(), mode),
              0);
    return product;
}

InstallClient::Package* StudioEngineTest::StudioPackageOf() const
{
    return studioProduct ? studioProduct->GetPackage() : nullptr;
}

} // namespace BramoInstaller::TestSupport
