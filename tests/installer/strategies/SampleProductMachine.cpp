/*
 * Prepares a sample product on a test machine, loads it for an install mode and runs a strategy
 * over the result. A script creates the signed repository; LoadProduct reads the package from it,
 * builds the graph and lets the filter action of the mode work on that graph. Run then hands the
 * same package, graph and database to the strategy as plain pointers, so they must come from a
 * load that is still current. Switching the version only changes which repository the next load
 * reads.
 */
#include "SampleProductMachine.h"

#include "core/exception/CoreException.h"
#include "core/manifest/PreRequisites.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/metavariables/StandardLocationSearcher.h"
#include "core/utils/FileChecksum.h"
#include "installer/filters/InstallFilterAction.h"
#include "installer/filters/ModifyFilterAction.h"
#include "installer/filters/RemoveFilterAction.h"
#include "installer/filters/RepairFilterAction.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EventWait.h"
#include "tests/support/TestCheckSum.h"
#include "tests/support/TestContent.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QFileInfo>
#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {

SampleProductMachine::SampleProductMachine(const QString& authorityFolder)
{
    // Set before the script is started below; the authority folder reaches it through the
    // environment and not as an argument.
    mervik.Machine().Environment().Set("BRAMO_SAMPLE_CA_DIR", QFile::encodeName(authorityFolder));
    if (!mervik.IsReady()) {
        error = mervik.GetError();
        return;
    }
    const ProcessResult made = RunProcess(
        QStringLiteral("bash"), {QStringLiteral(BRAMO_TEST_SOURCE_DIR "/../scripts/make-sample-repo.sh"),
                                 Path(QStringLiteral("repo")), mervik.Machine().Root()});
    ready = made.exitCode == 0;
    // Holds whatever the script wrote to standard error, even after exit code 0, so success is to
    // be read from ready and not from an empty error.
    error = QString::fromUtf8(made.standardError);
}

// Adds an include to the package manifest of the current repository and signs it again. The
// archive must be the very bytes served at the url, since their checksum goes into the entry. A
// file that cannot be opened or a failing script gives false.
bool SampleProductMachine::AddBootstrapperInclude(const QString& url, const QByteArray& archive)
{
    const QString path = Path(repository + QStringLiteral("/product/packagemanifest.json"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    QJsonObject manifest = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    // toArray returns a copy, so the extended array has to be inserted back into the manifest
    // afterwards.
    QJsonArray includes = manifest.value(QStringLiteral("includes")).toArray();
    includes.append(
        QJsonObject{{QStringLiteral("id"), QStringLiteral("bramo.sample.bootstrapper")},
                    {QStringLiteral("version"), QStringLiteral("1.0")},
                    {QStringLiteral("type"), QStringLiteral("bootstrapper")},
                    {QStringLiteral("payloads"),
                     QJsonArray{QJsonObject{{QStringLiteral("fileName"), QStringLiteral("bootstrapper.tgz")},
                                            {QStringLiteral("url"), url},
                                            {QStringLiteral("sha256"), Sha256Hex(archive)}}}}});
    manifest.insert(QStringLiteral("includes"), includes);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    file.write(QJsonDocument(manifest).toJson());
    // Closing flushes the text to disk before another process reads the file to sign it.
    file.close();
    return RunProcess(QStringLiteral("bash"),
                      {QStringLiteral(BRAMO_TEST_SOURCE_DIR "/../scripts/make-sample-repo.sh"),
                       QStringLiteral("sign"), Path(repository), path})
               .exitCode == 0;
}

SampleProductMachine::~SampleProductMachine() = default;

// Builds a second repository beside the first, for example "repo-2.0" for version 2.0. The members
// change only after the script succeeds, so after a failure later loads still use the previous
// repository.
bool SampleProductMachine::SwitchToVersion(const QString& newVersion)
{
    mervik.Machine().Environment().Set("BRAMO_SAMPLE_VERSION", newVersion.toUtf8());
    const QString folder = QStringLiteral("repo-") + newVersion;
    const ProcessResult made =
        RunProcess(QStringLiteral("bash"),
                   {QStringLiteral(BRAMO_TEST_SOURCE_DIR "/../scripts/make-sample-repo.sh"), Path(folder)});
    if (made.exitCode != 0) {
        error = QString::fromUtf8(made.standardError);
        return false;
    }
    repository = folder;
    // Node searches with this version, while the loaded package is still the old one; LoadProduct
    // has to run before the two match again.
    version = newVersion;
    return true;
}

// Turns a CoreException into a test failure and a null result. Null also comes back, without a
// recorded failure, when the graph cannot be loaded, so callers have to check the pointer.
InstallClient::ComponentGraph* SampleProductMachine::LoadProduct(Core::InstallMode mode)
{
    try {
        return Load(mode);
    } catch (const Core::CoreException& exception) {
        ADD_FAILURE() << "the sample product does not load: " << exception.GetMessage().toStdString();
        return nullptr;
    }
}

InstallClient::ComponentGraph* SampleProductMachine::Load(Core::InstallMode mode)
{
    // The product goes first because it was given a plain pointer to the package. Graphs and nodes
    // obtained from an earlier load must not be used after this point.
    product.reset();
    package.reset();
    database.reset();
    auto environment = std::make_shared<MetaVariables::MetaVariablesManager>();
    // The searcher gets a plain pointer back to its manager; a shared one would make the two keep
    // each other alive.
    environment->AddSearcher(std::make_shared<MetaVariables::StandardLocationSearcher>(environment.get()));
    package = std::make_unique<InstallClient::Package>(
        Path(repository + QStringLiteral("/product/packagemanifest.json")), environment);
    package->LoadContent();
    const QString state =
        InstallerCache() + QLatin1Char('/') + PackageObjectId() + QStringLiteral("/state.json");
    // Without a cached state file the package is loaded with its content alone.
    if (QFileInfo::exists(state)) {
        package->LoadStateManifest(state);
    }
    product = std::make_unique<InstallClient::Product>(package.get(), package->GetPackages().front().get());
    if (product->LoadGraph() != Core::ReturnCode::Success) {
        return nullptr;
    }
    // Without a database file the pointer stays null, and the filter actions and Configure receive
    // it as null.
    if (QFileInfo::exists(mervik.DatabasePath())) {
        database = std::make_unique<PackageManagerCommon::DB::CacheDatabase>(
            mervik.DatabasePath(), PackageManagerCommon::DB::CacheDatabase::Mode::Read);
        database->Open();
    }
    InstallClient::ComponentGraph* graph = product->GetGraph();
    const QString packageCache = InstallerCache() + QLatin1Char('/') + PackageObjectId();
    // Takes a forwarding reference so that it can accept the temporary action, which lives until
    // the call returns.
    const auto run = [&](auto&& action) {
        action.Execute();
    };
// The four actions take the same arguments but are different types, so the macro varies only the
// type name. It relies on the local names graph, database, packageCache and environment, and is
// undefined again after the switch.
#define BRAMO_SAMPLE_ACTION(Action)                                                                          \
    InstallClient::Action(graph, package.get(), database.get(), InstallerCache(), packageCache,              \
                          DownloadCache(), DataModel::PreRequisites(), nullptr, environment.get())
    switch (mode) {
    case Core::InstallMode::Modify:
        run(BRAMO_SAMPLE_ACTION(ModifyFilterAction));
        break;
    case Core::InstallMode::Repair:
        run(BRAMO_SAMPLE_ACTION(RepairFilterAction));
        break;
    case Core::InstallMode::Remove:
        run(BRAMO_SAMPLE_ACTION(RemoveFilterAction));
        break;
    // Modes other than the three above are filtered as an installation.
    default:
        run(BRAMO_SAMPLE_ACTION(InstallFilterAction));
        break;
    }
#undef BRAMO_SAMPLE_ACTION
    return graph;
}

// Needs a loaded package. The language is matched exactly, so a component stored without a
// language is not found here.
InstallClient::ComponentNode* SampleProductMachine::Node(const QString& id)
{
    return package->GetNodes().Find(id, Core::Version(version), QStringLiteral("en-us"));
}

// Passes on plain pointers to objects this class owns, so a strategy has to be configured again
// after another load.
void SampleProductMachine::Configure(InstallClient::InstallerState::BaseStrategy& strategy)
{
    const QString program = mervik.ProgramFolder() + QStringLiteral("/Mervik");
    strategy.SetInstallerId(QStringLiteral("bramo.sample.installer,v=1.0"));
    strategy.SetInstanceId(QString());
    strategy.SetCacheLocations(InstallerCache(), DownloadCache());
    strategy.SetPackage(package.get());
    strategy.SetGraph(product ? product->GetGraph() : nullptr);
    strategy.SetDownloadManager(&downloadManager);
    strategy.SetIgnoreErrors(false);
    strategy.SetPackageManagerPath(program);
    // Computed from the program file at the time of the call, so the expected checksum follows the
    // file if it has been replaced since.
    strategy.SetPackageManagerChecksums(
        {MakeCheckSum(Core::ChecksumAlgorithm::sha256,
                      Core::Utils::CalculateFileHash(program, QCryptographicHash::Sha256))});
    // Reflects the moment of the load: if the database file was created later, this is still null.
    strategy.SetCacheDatabase(database.get());
}

// Records the signals of one execution. On a timeout the report comes back with an empty completed
// list, which is how the caller can tell.
StrategyReport SampleProductMachine::Run(InstallClient::InstallerState::BaseStrategy& strategy, int timeoutMs)
{
    Configure(strategy);
    StrategyReport report;
    // Connected before Execute, so that signals sent while it is still running are recorded as
    // well.
    const QMetaObject::Connection completed = QObject::connect(
        &strategy, &InstallClient::InstallerState::IInstallStrategy::ExecutionCompleted, &strategy,
        [&report](InstallClient::ExecutionStatus status) { report.completed.append(status); });
    const QMetaObject::Connection started = QObject::connect(
        &strategy, &InstallClient::InstallerState::IInstallStrategy::OperationStarted, &strategy,
        [&report](const std::shared_ptr<InstallClient::IInstallProgressInfo>& info, bool) {
            // One entry joins text and progress, so an operation "Copy" at 40 is recorded as "Copy
            // 40".
            report.started.append(QStringLiteral("%1 %2").arg(info->GetText()).arg(info->GetProgress()));
        });
    strategy.Execute();
    WaitUntil([&report] { return !report.completed.isEmpty(); }, timeoutMs);
    // Late signals after the end would be a fault the tests should see, so the events are drained once more.
    WaitUntil([] { return false; }, 50);
    // The lambdas refer to the local report, while the strategy outlives this call; a later signal
    // would otherwise write to an object that is gone.
    QObject::disconnect(completed);
    QObject::disconnect(started);
    return report;
}

// A missing database file counts as no owners. The list is sorted so that comparisons do not
// depend on the order in which the owners are returned.
QStringList SampleProductMachine::Owners()
{
    if (!QFileInfo::exists(mervik.DatabasePath())) {
        return {};
    }
    QStringList owners = mervik.Owners();
    owners.sort();
    return owners;
}

} // namespace BramoInstaller::TestSupport
