#pragma once

#include "installer/engine/Installer.h"
#include "tests/support/MervikMachine.h"

#include <QString>

#include <memory>
#include <optional>

namespace BramoInstaller::TestSupport {

/// The installer engine over a machine with Mervik installed: a signed installer manifest whose
/// package-manager entry names the real Mervik's program folder (its signed manifest giving the program's
/// checksum and the cache database below "var/lib/mervik"), and an installer cache folder of its own.
/// Check IsReady(), then Create() an initialised engine.
class EngineMachine
{
public:
    /// The engine with its protected members in reach of the tests.
    class Engine : public InstallClient::Installer
    {
    public:
        using Installer::GetMetaVariables;
        using Installer::GetPackagesPool;
        using Installer::GetProductsPool;
        using Installer::Installer;
    };

    EngineMachine();
    bool IsReady() const { return ready; }
    QString GetError() const { return error; }

    /// The engine for the default instance, initialised; null (with a test failure) when that fails.
    std::unique_ptr<Engine> Create();

    QString Path(const QString& relative) { return mervik.Machine().Path(relative); }
    /// The folder of the installer cache that holds one folder per package.
    QString PackageCache();
    QString DatabasePath() const { return mervik.DatabasePath(); }
    TempSystemRoot& Machine() { return mervik.Machine(); }
    TestCertificateAuthority& Authority() { return mervik.Authority(); }
    bool Sign(const QString& file) { return mervik.Sign(file); }

    /// The signed studio package moved into the installer cache as the folder name; its folder.
    QString AddStudioToCache(const QString& name);
    /// LoadProductUnifiedPackages and the result of its completion signal (none when it did not come);
    /// fails the test when more than one signal arrives.
    static std::optional<bool> LoadActiveProduct(InstallClient::Installer& engine);
    /// The studio package of the cache loaded, made active for installation and loaded; its product.
    InstallClient::Product* LoadStudioForInstall(Engine& engine);

    /// A package folder in the installer cache whose manifest does not match its signature; its folder.
    QString AddBadlySignedPackageToCache(const QString& name);

private:
    MervikMachine mervik;
    QString manifestPath;
    bool ready = false;
    QString error;
};

} // namespace BramoInstaller::TestSupport
