#pragma once

#include "core/metavariables/MetaVariablesManager.h"
#include "installer/packages/Package.h"
#include "installer/packages/UnifiedObjectsPool.h"
#include "tests/support/StudioPackage.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TestCertificateAuthority.h"

#include <gtest/gtest.h>

#include <memory>

namespace BramoInstaller::TestSupport {

/// Tests over the studio package (see StudioPackage), signed by a test authority that the system root trusts.
class StudioPackageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.IsValid());
        ASSERT_TRUE(authority.IsValid()) << authority.GetError().toStdString();
        ASSERT_TRUE(authority.InstallRoot(root.TrustDirectory()));
    }

    /// The studio package, added to the packages pool; with withoutManifestOf as StudioPackage takes it.
    InstallClient::Package* AddStudio(const QString& withoutManifestOf = {})
    {
        studio = std::make_unique<StudioPackage>(root, authority, withoutManifestOf);
        EXPECT_TRUE(studio->IsValid());
        return packages.Add(studio->ManifestPath(), installer);
    }

    /// AddStudio with its content loaded; the state of the fixture first when asked.
    InstallClient::Package* LoadStudio(bool withFixtureState)
    {
        InstallClient::Package* package = AddStudio();
        if (withFixtureState) {
            package->LoadStateManifest(studio->Path(QStringLiteral("state.json")));
        }
        package->LoadContent();
        return package;
    }

    static InstallClient::ComponentNode* Node(InstallClient::Package* package, const QString& id,
                                              const QString& version, const QString& language = {})
    {
        return package->GetNodes().Find(id, Core::Version(version), language);
    }

    TempSystemRoot root;
    TestCertificateAuthority authority{root.Path(QStringLiteral("ca"))};
    std::unique_ptr<StudioPackage> studio;
    InstallClient::UnifiedObjectsPool<InstallClient::Package> packages;
    std::shared_ptr<MetaVariables::MetaVariablesManager> installer =
        std::make_shared<MetaVariables::MetaVariablesManager>();
};

} // namespace BramoInstaller::TestSupport
