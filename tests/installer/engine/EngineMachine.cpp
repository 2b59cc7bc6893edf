/*
 * Builds a temporary machine with Mervik on it and an installer engine that reads its manifests
 * and caches from that machine. The constructor writes both signed manifests and the cache folder,
 * Create() starts an engine from the installer manifest, and the remaining helpers put package
 * folders into the cache or drive the engine over them. Packages have to be in the cache before
 * the engine reads it, as LoadStudioForInstall shows. Failed checks in the helpers are non-fatal,
 * so a helper carries on and its caller still has to look at the result.
 */
#include "EngineMachine.h"

#include "installer/packages/Product.h"
#include "tests/support/EventWait.h"
#include "tests/support/StudioPackage.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::TestSupport {

// manifestPath is computed from mervik, so mervik has to stay declared before it in the class.
EngineMachine::EngineMachine()
    : manifestPath(mervik.Machine().Path(QStringLiteral("installer/installer.json")))
{
    if (!mervik.IsReady()) {
        error = mervik.GetError();
        return;
    }
    const bool managerWritten = mervik.WriteManagerManifestWithProgram();
    // Both roles name the same folders, so the answers do not depend on who runs the tests.
    const bool installerWritten =
        mervik.WriteSignedFile(manifestPath, QStringLiteral(R"({
    "id": "bramo.installer", "version": "5.1.2", "type": "installer", "logFolderPrefix": "BramoInstaller",
    "installerCacheLocation": {"perMachine": "%1/installer-cache", "perUser": "%1/installer-cache"},
    "downloadCacheLocation": {"perMachine": "%1/downloads", "perUser": "%1/downloads"},
    "payloads": [{"fileName": "installer", "size": 10}],
    "packages": [{"id": "bramo.mervik", "version": "3.2.0", "type": "packagemanager",
                  "installDir": {"id": "mervik", "linux": {"perMachine": "%2", "perUser": "%2"}}}]})")
                                                 .arg(mervik.Machine().Root(), mervik.ProgramFolder())
                                                 .toUtf8());
    // The folder is made only when both manifests were written. AddStudioToCache later renames
    // into it and needs it to exist.
    ready = managerWritten && installerWritten && QDir().mkpath(PackageCache());
    if (!ready) {
        error = QStringLiteral("cannot write the signed manifests: ") + mervik.Authority().GetError();
    }
}

QString EngineMachine::PackageCache()
{
    // Repeats the installerCacheLocation and the id of the manifest written in the constructor; a
    // change to either has to be made in both places.
    return Path(QStringLiteral("installer-cache/bramo.installer"));
}

std::unique_ptr<EngineMachine::Engine> EngineMachine::Create()
{
    auto engine = std::make_unique<Engine>(manifestPath);
    engine->CreateInstance(QString());
    const int initialized = engine->Initialize(false);
    EXPECT_EQ(initialized, 0);
    // The move is needed because a unique_ptr cannot be copied into the result of the conditional.
    // On failure the engine is destroyed here and the caller gets null.
    return initialized == 0 ? std::move(engine) : nullptr;
}

QString EngineMachine::AddStudioToCache(const QString& name)
{
    const StudioPackage studio(mervik.Machine(), mervik.Authority(), QString(),
                               mervik.Machine().Path(QStringLiteral("opt/bramo/studio")));
    const QString target = PackageCache() + QLatin1Char('/') + name;
    EXPECT_TRUE(studio.IsValid());
    // The folder is moved, not copied, and the rename fails when the target exists, so each name
    // can be used once per machine.
    EXPECT_TRUE(QDir().rename(studio.Directory(), target));
    // The one file the product fetches before its graph is built (an empty file by its checksum), there
    // already as in a complete package.
    WriteFile(target + QStringLiteral("/install.sh"), QByteArray());
    return target;
}

QString EngineMachine::AddBadlySignedPackageToCache(const QString& name)
{
    const QString folder = PackageCache() + QLatin1Char('/') + name;
    const QString manifest = folder + QStringLiteral("/packagemanifest.json");
    WriteFile(manifest, R"({"id": "bramo.other", "version": "1.0", "type": "package", "packages": []})");
    EXPECT_TRUE(mervik.Sign(manifest));
    // Changed after signing: the signature no longer covers these bytes.
    WriteFile(manifest, R"({"id": "bramo.other", "version": "1.1", "type": "package", "packages": []})");
    return folder;
}

std::optional<bool> EngineMachine::LoadActiveProduct(InstallClient::Installer& engine)
{
    std::optional<bool> result;
    int signals = 0;
    // Connected before the load starts, so a completion signalled during the call itself is caught
    // too.
    const QMetaObject::Connection connection = QObject::connect(
        &engine, &InstallClient::IInstaller::LoadProductUnifiedPackagesComplete, [&](bool success) {
            result = success;
            ++signals;
        });
    engine.LoadProductUnifiedPackages();
    WaitUntil([&] { return result.has_value(); });
    // Nothing more arrives once the task has finished.
    WaitUntil([] { return false; }, 50);
    // The lambda refers to locals of this function, so it must be gone before they are.
    QObject::disconnect(connection);
    EXPECT_LE(signals, 1);
    return result;
}

InstallClient::Product* EngineMachine::LoadStudioForInstall(Engine& engine)
{
    AddStudioToCache(QStringLiteral("studio"));
    engine.LoadInstallerCache();
    EXPECT_EQ(engine.SetActiveProduct(StudioPackage::ProductId(), StudioPackage::ProductVersion(),
                                      StudioPackage::ProductLanguage(), Core::InstallMode::Install),
              0);
    // Comparing with an optional tells a load that reported failure (false) from one that never
    // reported (empty).
    EXPECT_EQ(LoadActiveProduct(engine), std::optional<bool>(true));
    return engine.GetProductsPool().Find(StudioPackage::ProductId(),
                                         Core::Version(StudioPackage::ProductVersion()),
                                         StudioPackage::ProductLanguage());
}

} // namespace BramoInstaller::TestSupport
