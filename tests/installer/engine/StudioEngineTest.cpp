#include "tests/installer/engine/StudioEngineTest.h"

#include "core/utils/FileSignature.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"
#include "installer/packages/UnifiedObjectsPool.h"
#include "tests/support/TextFile.h"

namespace BramoInstaller::TestSupport {

void StudioEngineTest::SetUp()
{
    ASSERT_TRUE(root.IsValid());
    ASSERT_TRUE(authority.IsValid()) << authority.GetError().toStdString();
    ASSERT_TRUE(authority.InstallRoot(root.TrustDirectory()));
    const QString path = InstallerManifestPath();
    WriteFile(path, QStringLiteral(R"({"id": "bramo.installer", "version": "5.1.2", "type": "installer",
        "installerCacheLocation": {"perMachine": "%1/machine-cache", "perUser": "%1/user-cache"},
        "downloadCacheLocation": {"perMachine": "%1/machine-downloads", "perUser": "%1/user-downloads"},
        "payloads": [{"fileName": "installer", "size": 10}], "packages": []})")
                        .arg(root.Root())
                        .toUtf8());
    ASSERT_TRUE(authority.Sign(path, Core::Utils::GetSignatureFilePath(path)));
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
