// Starts Mervik for a run with nothing to do next to a start of bsdtar, and installs and removes archive
// packages with the built Mervik: a tgz of 10,000 small files and, only when
// BRAMO_BENCH_LARGE=1 is set, a tgz holding one 1 GiB file (about 2 GiB of free space needed). Next to each
// Mervik run stands `bsdtar -xf` or `rm -rf` of the same content, and for the large package also
// `openssl dgst -sha256` followed by `bsdtar -xf`, the least that installing a checked archive takes. Every
// Mervik run is a whole package operation: manifest signatures, payload checksum, extraction or removal,
// package cache and database.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

QTemporaryDir& BenchDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString Root()
{
    return BenchDir().path() + "/root";
}

bool Run(const QString& command)
{
    return std::system(command.toLocal8Bit().constData()) == 0;
}

QString Quoted(const QString& text)
{
    return "'" + text + "'";
}

// A demo root and signer, the machine's trust in the root, and Mervik beside its signed manifest.
bool PrepareMachine()
{
    static const bool ready = [] {
        const QString root = Root();
        const QString ca = BenchDir().path() + "/ca";
        const QString program = root + "/opt/mervik";
        const QString data = root + "/var/lib/mervik";
        for (const QString& folder :
             {ca, program, data, root + "/etc/bramo/trust", root + "/tmp", root + "/run"}) {
            QDir().mkpath(folder);
        }
        QFile extensions(ca + "/ext.cnf");
        if (!extensions.open(QIODevice::WriteOnly)) {
            return false;
        }
        extensions.write(
            "[root_ext]\nbasicConstraints = critical, CA:TRUE\nkeyUsage = critical, keyCertSign\n"
            "[leaf_ext]\nbasicConstraints = CA:FALSE\nkeyUsage = critical, digitalSignature\n"
            "extendedKeyUsage = codeSigning\n");
        extensions.close();
        const QString c = Quoted(ca);
        bool made =
            Run("cd " + c +
                " && openssl req -new -newkey rsa:2048 -nodes -keyout root.key -out root.csr "
                "-subj '/CN=Bench Root' 2>/dev/null && openssl x509 -req -in root.csr -signkey root.key "
                "-extfile ext.cnf -extensions root_ext -out root.pem 2>/dev/null && "
                "openssl req -new -newkey rsa:2048 -nodes -keyout signer.key -out signer.csr "
                "-subj '/CN=Bench Signer' 2>/dev/null && openssl x509 -req -in signer.csr -CA root.pem "
                "-CAkey root.key -set_serial 2 -extfile ext.cnf -extensions leaf_ext -out signer.pem "
                "2>/dev/null && cp root.pem " +
                Quoted(root + "/etc/bramo/trust/bench-root.pem"));
        for (const char* file :
             {"Mervik", "libPelko.so", "libPelkoMsi.so", "libPelkoConditions.so", "pm.en_US.qm"}) {
            made = made && QFile::copy(QStringLiteral(BRAMO_PROGRAM_DIR "/") + file, program + "/" + file);
        }
        QFile manifest(program + "/packagemanager.json");
        made = made && manifest.open(QIODevice::WriteOnly);
        manifest.write(QStringLiteral(R"({"id": "bramo.mervik", "version": "1.0", "type": "packagemanager",
            "dataBaseLocation": {"perMachine": "%1/cache.db", "perUser": "%1/cache.db"},
            "unifiedPackagesCacheLocation": {"perMachine": "%1/packages", "perUser": "%1/packages"}})")
                           .arg(data)
                           .toUtf8());
        manifest.close();
        qputenv("BRAMO_SYSTEM_ROOT", QFile::encodeName(root));
        qputenv("TMPDIR", QFile::encodeName(root + "/tmp"));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + "/run"));
        qunsetenv("BRAMO_TRUST_DIR");
        return made &&
               Run("openssl cms -sign -binary -in " + Quoted(program + "/packagemanager.json") + " -signer " +
                   Quoted(ca + "/signer.pem") + " -inkey " + Quoted(ca + "/signer.key") +
                   " -md sha256 -outform DER -out " + Quoted(program + "/packagemanager.json.sig"));
    }();
    return ready;
}

// A tgz package made from the content that makeContent writes into the current folder.
struct Package
{
    QString manifest;
    QString archive;
};

Package MakePackage(const QString& name, const QString& makeContent)
{
    if (!PrepareMachine()) {
        std::fprintf(stderr, "the bench machine could not be prepared\n");
        return {};
    }
    const QString folder = BenchDir().path() + "/" + name;
    const QString archive = folder + "/data.tgz";
    const QString manifest = folder + "/manifest.json";
    const QString ca = BenchDir().path() + "/ca";
    const bool made =
        Run("mkdir -p " + Quoted(folder + "/content") + " && cd " + Quoted(folder + "/content") + " && " +
            makeContent + " && bsdtar -czf ../data.tgz * && cd .. && rm -rf content && printf " +
            "'{\"id\": \"bench." + name +
            "\", \"version\": \"1.0\", \"type\": \"tgz\", \"language\": \"en-us\", "
            "\"payloads\": {\"fileName\": \"data.tgz\", \"sha256\": \"%s\"}}' "
            "\"$(sha256sum data.tgz | cut -d' ' -f1)\" > manifest.json && openssl cms -sign -binary -in "
            "manifest.json -signer " +
            Quoted(ca + "/signer.pem") + " -inkey " + Quoted(ca + "/signer.key") +
            " -md sha256 -outform DER -out manifest.json.sig");
    std::fprintf(stderr, "%s package: %s\n", qPrintable(name),
                 made ? qPrintable(manifest) : "could not be made");
    return made ? Package{manifest, archive} : Package{};
}

const Package& SmallFiles()
{
    static const Package package =
        MakePackage("small", "for d in $(seq 0 99); do mkdir d$d; for f in $(seq 0 99); do "
                             "echo \"file $d/$f of the small-files tree\" > d$d/f$f.txt; done; done");
    return package;
}

const Package& LargeFile()
{
    static const Package package = MakePackage("large", "head -c 1G /dev/urandom > large.bin");
    return package;
}

// A package that is never installed: removing it is a Mervik run with nothing to do.
const Package& Idle()
{
    static const Package package = MakePackage("idle", "echo idle > idle.txt");
    return package;
}

QString Target()
{
    return Root() + "/opt/bench";
}

bool Mervik(const QString& action, const Package& package)
{
    return Run(Quoted(Root() + "/opt/mervik/Mervik") + " --action " + action +
               " --product-id bench --product-ver 1.0 --component-manifest " + Quoted(package.manifest) +
               " --install-dir " + Quoted(Target()) +
               " --install-dir-id bench --package-id bench --package-ver 1.0" + " > /dev/null 2>&1");
}

bool Bsdtar(const Package& package)
{
    return QDir().mkpath(Target()) &&
           Run("bsdtar -xf " + Quoted(package.archive) + " -C " + Quoted(Target()));
}

// What any installer of a checked archive has to do at the least: hash the archive, then extract it.
bool DigestAndBsdtar(const Package& package)
{
    return Run("openssl dgst -sha256 " + Quoted(package.archive) + " > /dev/null") && Bsdtar(package);
}

bool RemoveTree()
{
    return Run("rm -rf " + Quoted(Target()));
}

// Times `timed` and, untimed, runs `other` after it (the operation that restores the starting state) or
// before it (the one that prepares it).
template <typename Timed, typename Other>
void Measure(benchmark::State& state, const Package& package, Timed timed, Other other, bool otherFirst)
{
    if (package.manifest.isEmpty()) {
        state.SkipWithError("package could not be made");
        return;
    }
    for (auto _ : state) {
        if (otherFirst) {
            state.PauseTiming();
            const bool ok = other();
            state.ResumeTiming();
            if (!ok) {
                state.SkipWithError("preparation failed");
                return;
            }
        }
        if (!timed()) {
            state.SkipWithError("operation failed");
            return;
        }
        if (!otherFirst) {
            state.PauseTiming();
            const bool ok = other();
            state.ResumeTiming();
            if (!ok) {
                state.SkipWithError("clean-up failed");
                return;
            }
        }
    }
}

template <const Package& (*Get)()> void BM_MervikInstall(benchmark::State& state)
{
    const Package& package = Get();
    Measure(
        state, package, [&] { return Mervik("install", package); }, [&] { return Mervik("remove", package); },
        false);
}
template <const Package& (*Get)()> void BM_MervikRemove(benchmark::State& state)
{
    const Package& package = Get();
    Measure(
        state, package, [&] { return Mervik("remove", package); }, [&] { return Mervik("install", package); },
        true);
}
template <const Package& (*Get)()> void BM_BsdtarExtract(benchmark::State& state)
{
    const Package& package = Get();
    Measure(
        state, package, [&] { return Bsdtar(package); }, [] { return RemoveTree(); }, false);
}
template <const Package& (*Get)()> void BM_DigestAndBsdtarExtract(benchmark::State& state)
{
    const Package& package = Get();
    Measure(
        state, package, [&] { return DigestAndBsdtar(package); }, [] { return RemoveTree(); }, false);
}
template <const Package& (*Get)()> void BM_RmTree(benchmark::State& state)
{
    const Package& package = Get();
    Measure(
        state, package, [] { return RemoveTree(); }, [&] { return Bsdtar(package); }, true);
}

// CPU time (user and system) of the finished child processes so far, in milliseconds.
double ChildCpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto milliseconds = [](const timeval& time) {
        return time.tv_sec * 1e3 + time.tv_usec / 1e3;
    };
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

// Start-up: a Mervik run that loads its engine, opens its log, takes its lock, checks its own signed
// manifest and the package's, and finds nothing to do (the package is not installed), next to the start-up
// of bsdtar. Both go through the same shell. On a loaded machine the wall time of so short a run is mostly
// waiting for a processor, so each row also reports the CPU time of the child processes per run.
template <typename Start> void MeasureStartup(benchmark::State& state, Start start)
{
    const double before = ChildCpuMilliseconds();
    for (auto _ : state) {
        if (!start()) {
            state.SkipWithError("the program failed");
            return;
        }
    }
    state.counters["child_cpu_ms"] =
        benchmark::Counter(ChildCpuMilliseconds() - before, benchmark::Counter::kAvgIterations);
}
void BM_MervikStartup(benchmark::State& state)
{
    const Package& package = Idle();
    if (package.manifest.isEmpty()) {
        state.SkipWithError("package could not be made");
        return;
    }
    MeasureStartup(state, [&] { return Mervik("remove", package); });
}
void BM_BsdtarStartup(benchmark::State& state)
{
    MeasureStartup(state, [] { return Run("bsdtar --version > /dev/null"); });
}

void Register(const char* name, void (*function)(benchmark::State&), int iterations)
{
    benchmark::RegisterBenchmark(name, function)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(iterations);
}

} // namespace

int main(int argc, char** argv)
{
    Register("Startup/bsdtar", BM_BsdtarStartup, 20);
    Register("Startup/MervikRemoveNothing", BM_MervikStartup, 20);
    Register("SmallFiles/bsdtar-xf", BM_BsdtarExtract<SmallFiles>, 3);
    Register("SmallFiles/MervikInstall", BM_MervikInstall<SmallFiles>, 3);
    Register("SmallFiles/rm-rf", BM_RmTree<SmallFiles>, 3);
    Register("SmallFiles/MervikRemove", BM_MervikRemove<SmallFiles>, 3);
    // The large case writes 1 GiB per run: only on request, never in a default or CI run.
    if (qEnvironmentVariable("BRAMO_BENCH_LARGE") == QStringLiteral("1")) {
        Register("LargeFile/bsdtar-xf", BM_BsdtarExtract<LargeFile>, 2);
        Register("LargeFile/openssl-dgst+bsdtar-xf", BM_DigestAndBsdtarExtract<LargeFile>, 2);
        Register("LargeFile/MervikInstall", BM_MervikInstall<LargeFile>, 2);
        Register("LargeFile/rm-rf", BM_RmTree<LargeFile>, 2);
        Register("LargeFile/MervikRemove", BM_MervikRemove<LargeFile>, 2);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
