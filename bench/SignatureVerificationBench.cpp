// Verifies the detached signature of a 1 GiB file through Core::Utils::VerifyFileSignature and, on the
// same file, times `openssl cms -verify` and `sha256sum` as child processes, so the three can be read
// side by side. BENCH_SIGNATURE_FILE names an existing file to use instead of a generated one.
#include "bench/support/BenchFiles.h"
#include "core/utils/FileSignature.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr qint64 fileSize = qint64(1) << 30;

struct Fixture
{
    QTemporaryDir dir;
    QString data;
    QString root;
    bool ready = false;
};

bool Run(const QString& program, const QStringList& arguments, const QString& workingDirectory = QString(),
         bool quiet = false)
{
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    if (quiet) {
        process.setStandardErrorFile(QProcess::nullDevice());
    } else {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

QString WriteDataFile(const QString& path)
{
    return BramoInstaller::Bench::GivenOrPatternFile("BENCH_SIGNATURE_FILE", path, fileSize, 151, 3);
}

// A root and a code-signing leaf, the root installed as the only trust anchor, the file signed.
bool Prepare(Fixture& fixture)
{
    const QString dir = fixture.dir.path();
    const QString config = QDir(dir).filePath("extensions.cnf");
    QFile extensions(config);
    if (!extensions.open(QIODevice::WriteOnly)) {
        return false;
    }
    extensions.write("[root_ext]\nbasicConstraints = critical, CA:TRUE\nkeyUsage = critical, keyCertSign\n"
                     "[leaf_ext]\nbasicConstraints = CA:FALSE\nkeyUsage = critical, digitalSignature\n"
                     "extendedKeyUsage = codeSigning\n");
    extensions.close();
    const QString trust = QDir(dir).filePath("trust");
    QDir().mkpath(trust);
    fixture.root = QDir(trust).filePath("root.pem");
    fixture.data = WriteDataFile(QDir(dir).filePath("signed.bin"));
    const bool ok =
        !fixture.data.isEmpty() &&
        Run("openssl",
            {"req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", "root.key", "-out", "root.csr",
             "-subj", "/CN=Bench Root"},
            dir) &&
        Run("openssl",
            {"x509", "-req", "-in", "root.csr", "-signkey", "root.key", "-days", "30", "-extfile", config,
             "-extensions", "root_ext", "-out", fixture.root},
            dir) &&
        Run("openssl",
            {"req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", "leaf.key", "-out", "leaf.csr",
             "-subj", "/CN=Bench Signer"},
            dir) &&
        Run("openssl",
            {"x509", "-req", "-in", "leaf.csr", "-CA", fixture.root, "-CAkey", "root.key", "-set_serial", "2",
             "-days", "30", "-extfile", config, "-extensions", "leaf_ext", "-out", "leaf.pem"},
            dir) &&
        Run("openssl",
            {"cms", "-sign", "-binary", "-outform", "DER", "-in", fixture.data, "-signer", "leaf.pem",
             "-inkey", "leaf.key", "-out", fixture.data + ".sig"},
            dir);
    qputenv("BRAMO_TRUST_DIR", QFile::encodeName(trust));
    std::fprintf(stderr, "benchmark file: %s\n", qPrintable(fixture.data));
    return ok;
}

Fixture& Shared()
{
    static Fixture fixture;
    static const bool prepared = [] {
        return fixture.ready = Prepare(fixture);
    }();
    (void)prepared;
    return fixture;
}

void BM_VerifyFileSignature(benchmark::State& state)
{
    Fixture& fixture = Shared();
    if (!fixture.ready) {
        state.SkipWithError("could not prepare the signed file");
        return;
    }
    for (auto _ : state) {
        if (!BramoInstaller::Core::Utils::VerifyFileSignature(fixture.data)) {
            state.SkipWithError("the signature did not verify");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * QFile(fixture.data).size());
}

void TimeChild(benchmark::State& state, const QString& program, const QStringList& arguments)
{
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!Run(program, arguments, QString(), true)) {
            state.SkipWithError("the command failed");
            return;
        }
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    state.SetBytesProcessed(state.iterations() * QFile(Shared().data).size());
}

void BM_OpenSslCmsVerify(benchmark::State& state)
{
    const Fixture& fixture = Shared();
    TimeChild(state, "openssl",
              {"cms", "-verify", "-binary", "-inform", "DER", "-in", fixture.data + ".sig", "-content",
               fixture.data, "-CAfile", fixture.root, "-purpose", "any", "-out", "/dev/null"});
}

void BM_Sha256sum(benchmark::State& state)
{
    TimeChild(state, "sha256sum", {Shared().data});
}

} // namespace

BENCHMARK(BM_VerifyFileSignature)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_OpenSslCmsVerify)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_Sha256sum)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
