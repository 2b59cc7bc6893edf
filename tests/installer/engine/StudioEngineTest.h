#pragma once

#include "installer/engine/Installer.h"
#include "tests/support/StudioPackage.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TestCertificateAuthority.h"

#include <gtest/gtest.h>

#include <memory>

namespace BramoInstaller::InstallClient {
class Package;
class Product;
} // namespace BramoInstaller::InstallClient

namespace BramoInstaller::TestSupport {

/// The engine with its protected members in reach of the tests.
class OpenInstaller : public InstallClient::Installer
{
public:
    using Installer::CollectVisualStudioStatistics;
    using Installer::FetchLatestEclipsePath;
    using Installer::GetMetaVariables;
    using Installer::GetPackagesPool;
    using Installer::GetProductsPool;
    using Installer::GetSharedMetaVariables;
    using Installer::GetWorkerThread;
    using Installer::Installer;
    using Installer::LogIDEIntegration;
};

/// A test over a real engine: an installer manifest signed by a test root that the temporary machine
/// trusts, the default instance created, and on request the signed studio package in the pools with its
/// graph built, active in a mode.
class StudioEngineTest : public ::testing::Test
{
protected:
    void SetUp() override;

    /// The engine of the test; by default an OpenInstaller over InstallerManifestPath().
    virtual std::unique_ptr<OpenInstaller> MakeInstaller();
    QString InstallerManifestPath() const { return root.Path("installer/installer.json"); }

    /// The studio product in the engine's pools, its graph built; installed as asked.
    InstallClient::Product* AddStudio(bool installed);
    /// AddStudio(false), then active in the mode (SetActiveProduct's answer must be 0).
    InstallClient::Product* ActivateStudio(Core::InstallMode mode);
    InstallClient::Package* StudioPackageOf() const;

    TempSystemRoot root;
    TestCertificateAuthority authority{root.Path("ca")};
    std::unique_ptr<StudioPackage> studio;
    std::unique_ptr<OpenInstaller> installer;
    InstallClient::Product* studioProduct = nullptr;
};

} // namespace BramoInstaller::TestSupport
