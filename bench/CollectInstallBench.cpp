// Installs a set of packages whose payloads come from a web server on 127.0.0.1: the sequence executor,
// which installs each package as soon as its files are verified while the rest still download, next to
// the anchor that collects every package first and installs them afterwards. The "installation" of a
// package copies its payload into an install folder and hashes the copy, on a thread of its own as a
// package-manager process would. bench/download-bench.sh runs it over nginx with the 8 x 128 MiB set;
// alone it needs BRAMO_BENCH_URL (base URL), BRAMO_BENCH_OUT (output folder) and BRAMO_BENCH_SUMS (the
// set's sha256sum list); without them every benchmark is skipped.
#include "core/download/DownloadManager.h"
#include "core/json/JsonDocument.h"
#include "core/json/JsonObject.h"
#include "core/log/Log.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/utils/FileChecksum.h"
#include "installer/operations/InstallProgressBase.h"
#include "installer/operations/StandardSequenceExecutor.h"
#include "installer/operations/UnifiedPackageCollector.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace BramoInstaller;
using InstallClient::Operations::OperationCompletionStatus;

/// Copies the package's payload into the install folder and hashes the copy on a thread of its own.
class CopyInstallOperation : public InstallClient::Operations::IOperation
{
public:
    CopyInstallOperation(const QString& id, const QString& source, const QString& target)
        : IOperation(id), source(source), target(target)
    {
    }
    std::unique_ptr<InstallClient::IInstallProgressInfo> GetProgressInfo() const override
    {
        return std::make_unique<InstallClient::InstallProgressBase>(GetName());
    }
    QString GetName() const override { return QStringLiteral("Install %1").arg(GetId()); }

protected:
    void DoExecute() override
    {
        QThread* worker = QThread::create([this] {
            QFile::remove(target);
            QFile::copy(source, target);
            Core::Utils::CalculateFileHash(target, QCryptographicHash::Sha256);
        });
        connect(worker, &QThread::finished, this, [this, worker] {
            worker->deleteLater();
            Q_EMIT Finished(OperationCompletionStatus::Success);
        });
        worker->start();
    }

private:
    QString source;
    QString target;
};

struct Setup
{
    QString baseUrl;
    QString out;
    QList<QPair<QString, QString>> files; // name below the base URL, sha256
};

bool ReadSetup(Setup& setup)
{
    const char* url = std::getenv("BRAMO_BENCH_URL");
    const char* out = std::getenv("BRAMO_BENCH_OUT");
    const char* sums = std::getenv("BRAMO_BENCH_SUMS");
    if (url == nullptr || out == nullptr || sums == nullptr) {
        return false;
    }
    setup.baseUrl = QString::fromLocal8Bit(url);
    setup.out = QString::fromLocal8Bit(out);
    QFile list(QString::fromLocal8Bit(sums));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return false;
    }
    QTextStream lines(&list);
    while (!lines.atEnd()) {
        const QStringList parts = lines.readLine().split(QStringLiteral("  "));
        if (parts.size() == 2) {
            setup.files.append({parts.at(1), parts.at(0)});
        }
    }
    return !setup.files.isEmpty();
}

/// One package per file, each with its own download folder, and one install operation per package.
struct Run
{
    explicit Run(const Setup& setup)
    {
        sequence = std::make_unique<InstallClient::OperationsSequence>();
        for (qsizetype i = 0; i < setup.files.size(); ++i) {
            const QString id = QStringLiteral("bench.package%1").arg(i);
            const QString fileName = QFileInfo(setup.files.at(i).first).fileName();
            const QString json =
                QStringLiteral(R"({"id":"%1","version":"1.0.0","type":"zip","payloads":[)"
                               R"({"fileName":"%2","url":"%3/%4","sha256":"%5"}]})")
                    .arg(id, fileName, setup.baseUrl, setup.files.at(i).first, setup.files.at(i).second);
            Core::Json::JsonDocument document;
            document.ParseJsonString(json);
            manifests.push_back(DataModel::DeserializeUnifiedPackageManifest(document.GetJsonObject()));
            const QString folder = QDir(setup.out).filePath(QStringLiteral("download/") + id);
            InstallClient::PackageCollectionRequest request;
            request.operationId = id;
            request.localSourceDirectory = folder;
            request.destinationDirectory = folder;
            request.manifest = manifests.back().get();
            sequence->collectionRequests.append(request);
            auto operation = std::make_unique<CopyInstallOperation>(
                id, QDir(folder).filePath(fileName),
                QDir(setup.out).filePath(QStringLiteral("installed/%1.bin").arg(i)));
            operation->SetObjectId(manifests.back()->GetObjectId());
            sequence->operations.push_back(std::move(operation));
        }
    }

    std::vector<std::unique_ptr<DataModel::UnifiedPackageManifest>> manifests;
    std::unique_ptr<InstallClient::OperationsSequence> sequence;
};

void Clean(const Setup& setup)
{
    QDir(QDir(setup.out).filePath(QStringLiteral("download"))).removeRecursively();
    QDir(QDir(setup.out).filePath(QStringLiteral("installed"))).removeRecursively();
    QDir().mkpath(QDir(setup.out).filePath(QStringLiteral("installed")));
}

void BM_InstallWhileDownloading(benchmark::State& state)
{
    Setup setup;
    if (!ReadSetup(setup)) {
        state.SkipWithError("BRAMO_BENCH_URL, BRAMO_BENCH_OUT and BRAMO_BENCH_SUMS are not set");
        return;
    }
    Core::DownloadManager::DownloadManager manager;
    for (auto _ : state) {
        state.PauseTiming();
        Clean(setup);
        Run run(setup);
        InstallClient::StandardSequenceExecutor executor(std::move(run.sequence), &manager);
        QEventLoop loop;
        InstallClient::ExecutionStatus result = InstallClient::ExecutionStatus::Unknown;
        QObject::connect(&executor, &InstallClient::ISequenceExecutor::Finished, &loop,
                         [&](InstallClient::ExecutionStatus status) {
                             result = status;
                             loop.quit();
                         });
        state.ResumeTiming();
        executor.Start();
        if (result == InstallClient::ExecutionStatus::Unknown) {
            loop.exec();
        }
        if (result != InstallClient::ExecutionStatus::Success) {
            state.SkipWithError("the run failed");
            return;
        }
    }
}

// The anchor: every package is downloaded and verified first, then the same operations run one by one.
void BM_DownloadThenInstall(benchmark::State& state)
{
    Setup setup;
    if (!ReadSetup(setup)) {
        state.SkipWithError("BRAMO_BENCH_URL, BRAMO_BENCH_OUT and BRAMO_BENCH_SUMS are not set");
        return;
    }
    Core::DownloadManager::DownloadManager manager;
    for (auto _ : state) {
        state.PauseTiming();
        Clean(setup);
        Run run(setup);
        InstallClient::UnifiedPackageCollector collector(&manager);
        int correct = 0;
        QEventLoop collected;
        QObject::connect(
            &collector, &InstallClient::UnifiedPackageCollector::UnifiedPackageProcessed, &collected,
            [&](const QString&, const QString&, InstallClient::UnifiedPackageIntegrityStatus status) {
                correct += status == InstallClient::UnifiedPackageIntegrityStatus::Correct ? 1 : 0;
            });
        QObject::connect(&collector, &InstallClient::UnifiedPackageCollector::Finished, &collected,
                         &QEventLoop::quit);
        state.ResumeTiming();
        collector.Start(run.sequence->collectionRequests);
        collected.exec();
        for (const auto& operation : run.sequence->operations) {
            QEventLoop installed;
            QObject::connect(operation.get(), &InstallClient::Operations::IOperation::Finished, &installed,
                             &QEventLoop::quit);
            operation->Execute();
            installed.exec();
        }
        if (correct != static_cast<int>(setup.files.size())) {
            state.SkipWithError("a package did not verify");
            return;
        }
    }
}

} // namespace

BENCHMARK(BM_DownloadThenInstall)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_InstallWhileDownloading)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
