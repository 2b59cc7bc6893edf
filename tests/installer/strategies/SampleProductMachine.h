#pragma once

#include "core/cachedb/CacheDatabase.h"
#include "core/download/DownloadManager.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"
#include "installer/strategies/BaseStrategy.h"
#include "tests/support/EventWait.h"
#include "tests/support/MervikMachine.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace BramoInstaller::TestSupport {

/// What a strategy reported during one run.
struct StrategyReport
{
    QList<InstallClient::ExecutionStatus> completed;
    QStringList started;
};

/// A machine with the built Mervik and the sample repository made by the main job's script: the engine's
/// side of a run (the product package loaded, its graph marked by the directory and installed filters) is
/// set up the way the installer sets it up, and a strategy runs on it to its end.
class SampleProductMachine
{
public:
    /// The demo root's folder, shared between runs because making its keys is slow.
    explicit SampleProductMachine(const QString& authorityFolder);
    ~SampleProductMachine();

    bool IsReady() const { return ready; }
    QString GetError() const { return error; }
    QString Path(const QString& relative) { return mervik.Machine().Path(relative); }
    QString InstallDir() { return Path(QStringLiteral("opt/bramo-sample")); }
    QString InstallerCache() { return Path(QStringLiteral("var/cache/bramo/installer")); }
    QString DownloadCache() { return Path(QStringLiteral("var/cache/bramo/downloads")); }
    QString PackageObjectId() const
    {
        return QStringLiteral("bramo.sample.package,v=%1,l=en-us").arg(version);
    }
    /// Makes the sample repository of another version ("repo-<version>") and loads from it from now on.
    bool SwitchToVersion(const QString& newVersion);
    MervikMachine& Mervik() { return mervik; }

    /// Names a bootstrapper archive at the url among the package's includes, as a product that can be
    /// downloaded for later installation does, and signs the package manifest again.
    bool AddBootstrapperInclude(const QString& url, const QByteArray& archive);
    /// Loads the product package afresh, as a new run of the installer does, with the installed states of
    /// the machine; the root is selected with what it requires and recommends.
    InstallClient::ComponentGraph* LoadProduct(Core::InstallMode mode);
    /// The node of the current version.
    InstallClient::ComponentNode* Node(const QString& id);
    InstallClient::Package* GetPackage() { return package.get(); }
    /// Gives the strategy what the engine gives it and runs it to its ExecutionCompleted.
    StrategyReport Run(InstallClient::InstallerState::BaseStrategy& strategy, int timeoutMs = PatientWaitMs);
    /// Only the settings, for a test that runs the strategy itself.
    void Configure(InstallClient::InstallerState::BaseStrategy& strategy);
    /// The owner rows of the cache database as "<component id>|<product id>", sorted.
    QStringList Owners();

private:
    InstallClient::ComponentGraph* Load(Core::InstallMode mode);

    MervikMachine mervik;
    Core::DownloadManager::DownloadManager downloadManager;
    std::unique_ptr<PackageManagerCommon::DB::CacheDatabase> database;
    std::unique_ptr<InstallClient::Product> product;
    std::unique_ptr<InstallClient::Package> package;
    QString repository = QStringLiteral("repo");
    QString version = QStringLiteral("1.0");
    bool ready = false;
    QString error;
};

} // namespace BramoInstaller::TestSupport
