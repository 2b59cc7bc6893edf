// Loads a product package of 2,000 components the way the installer engine does: the signed package
// manifest, its content manifest (every component listed by the SHA-256 of its manifest) and one unified
// package manifest per component, read and checked while the product graph is built (LoadGraph). Next to
// it, the very same bytes read from their files and parsed with rapidjson alone (ReadAndParse), the same
// with the SHA-256 of every component manifest that the loader checks (ReadParseAndHash), and the package
// manifest's signature check alone (SignatureCheck), a fixed cost of every load. The product requires
// every component; each component requires the one before it in a binary tree, has five payloads, a
// display text, a product tag and an install size (the shape of bench/support's content manifest).
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/utils/FileSignature.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"
#include "tests/support/TestCertificateAuthority.h"

#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

using namespace BramoInstaller;

constexpr int componentCount = 2000;

QByteArray Id(int i)
{
    return "bramo.component.p" + QByteArray::number(i);
}

QByteArray Version(int i)
{
    return "12.4." + QByteArray::number(i);
}

QByteArray ComponentManifest(int i)
{
    const QByteArray n = QByteArray::number(i);
    QByteArray text = "{\"id\":\"" + Id(i) + "\",\"version\":\"" + Version(i) +
                      "\",\"type\":\"tgz\",\"language\":\"en-us\",\"visible\":true,\"installSubDir\":\"p" +
                      n + "\",\"display\":{\"localized\":{\"language\":\"en-us\",\"title\":\"Component " + n +
                      "\"}},";
    if (i > 0) {
        text += "\"dependencies\":[{\"id\":\"" + Id((i - 1) / 2) + "\",\"version\":\"[12.4.0,12.5)\"," +
                "\"type\":\"required\"}],";
    }
    text += "\"PushBackProductTag\":[\"bench\"],\"installSize\":{\"installDir\":" +
            QByteArray::number(1000000 + i * 17) + "},\"payloads\":[";
    for (int p = 0; p < 5; ++p) {
        const QByteArray name = "p" + n + "-" + QByteArray::number(p) + ".tar.gz";
        const QByteArray digest = QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex();
        text += (p == 0 ? "" : ",") + QByteArray("{\"fileName\":\"") + name +
                "\",\"size\":" + QByteArray::number(50000 + i + p) + ",\"url\":\"https://127.0.0.1/" + name +
                "\",\"sha256\":\"" + digest + "\"}";
    }
    return text + "]}";
}

QByteArray ProductManifest()
{
    QByteArray dependencies;
    for (int i = 0; i < componentCount; ++i) {
        dependencies += (i == 0 ? "" : ",") + QByteArray("{\"id\":\"") + Id(i) + "\",\"version\":\"[" +
                        Version(i) + "]\",\"type\":\"required\"}";
    }
    return "{\"id\":\"bramo.product\",\"version\":\"1.0\",\"type\":\"product\",\"language\":\"en-us\","
           "\"visible\":true,\"display\":{\"localized\":{\"language\":\"en-us\",\"title\":\"Bench\"}},"
           "\"dependencies\":[" +
           dependencies + "]}";
}

// The entry of the content manifest: the component's own manifest with its file as the first payload.
QByteArray ContentEntry(const QByteArray& manifest, const QByteArray& fileName)
{
    const QByteArray payload = "{\"fileName\":\"" + fileName +
                               "\",\"size\":" + QByteArray::number(manifest.size()) + ",\"sha256\":\"" +
                               QCryptographicHash::hash(manifest, QCryptographicHash::Sha256).toHex() + "\"}";
    QByteArray entry = manifest;
    if (entry.contains("\"payloads\":[")) {
        entry.replace("\"payloads\":[", "\"payloads\":[" + payload + ",");
    } else {
        entry.insert(entry.size() - 1, ",\"payloads\":[" + payload + "]");
    }
    return entry;
}

// The package below a system root of its own whose trust folder holds the signing root, written once.
struct Fixture
{
    Fixture()
    {
        qputenv("BRAMO_SYSTEM_ROOT", root.path().toUtf8());
        TestSupport::TestCertificateAuthority authority(root.filePath(QStringLiteral("ca")));
        valid =
            authority.IsValid() && authority.InstallRoot(root.filePath(QStringLiteral("etc/bramo/trust")));
        QDir().mkpath(Folder());

        QByteArray entries;
        for (int i = 0; i <= componentCount; ++i) {
            const QByteArray manifest = i < componentCount ? ComponentManifest(i) : ProductManifest();
            const QByteArray fileName =
                (i < componentCount ? Id(i) : QByteArray("bramo.product")) + ".manifest.json";
            Write(fileName, manifest);
            componentManifests.append(manifest);
            entries += (i == 0 ? "" : ",") + ContentEntry(manifest, fileName);
        }
        content =
            "{\"id\":\"bramo.content\",\"version\":\"1.0\",\"type\":\"contentmanifest\",\"manifestVersion\":"
            "\"1.0\",\"packages\":[" +
            entries + "]}";
        Write("content.json", content);
        packageManifest =
            "{\"id\":\"bramo.package\",\"version\":\"1.0\",\"type\":\"packagemanifest\",\"manifestVersion\":"
            "\"1.0\","
            "\"buildDate\":\"2024-05-17T10:30:00Z\",\"productDisplayVersion\":\"1.0\",\"productLineId\":"
            "\"bench\","
            "\"productLineName\":\"Bench\",\"productLineVersion\":\"1\",\"productRelease\":\"gold\","
            "\"packages\":[{\"id\":\"bramo.product\",\"version\":\"1.0\",\"type\":\"product\",\"language\":"
            "\"en-us\"}],\"includes\":[{\"id\":\"bramo.content\",\"version\":\"1.0\",\"type\":"
            "\"contentmanifest\","
            "\"payloads\":[{\"fileName\":\"content.json\",\"sha256\":\"" +
            QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() + "\"}]}]}";
        Write("packagemanifest.json", packageManifest);
        valid = valid && authority.Sign(ManifestPath(), ManifestPath() + QStringLiteral(".sig"));
        for (const QByteArray& manifest : componentManifests) {
            bytes += manifest.size();
        }
        bytes += content.size() + packageManifest.size();
    }

    QString Folder() const { return root.filePath(QStringLiteral("package")); }
    QString ManifestPath() const { return QDir(Folder()).filePath(QStringLiteral("packagemanifest.json")); }
    QStringList Files() const
    {
        QStringList files{ManifestPath(), QDir(Folder()).filePath(QStringLiteral("content.json"))};
        for (int i = 0; i <= componentCount; ++i) {
            const QByteArray id = i < componentCount ? Id(i) : QByteArray("bramo.product");
            files.append(QDir(Folder()).filePath(QString::fromLatin1(id + ".manifest.json")));
        }
        return files;
    }

    void Write(const QByteArray& name, const QByteArray& data)
    {
        QFile file(QDir(Folder()).filePath(QString::fromLatin1(name)));
        valid = valid && file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    }

    QTemporaryDir root;
    bool valid = true;
    QList<QByteArray> componentManifests;
    QByteArray content;
    QByteArray packageManifest;
    qint64 bytes = 0;
};

const Fixture& Package()
{
    static const Fixture fixture;
    return fixture;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The main log goes to a file, as in the engine (log:1), or nowhere, to show what loading costs without its
// log lines (log:0).
void SetLog(bool wanted)
{
    static QTemporaryDir folder;
    static bool open = false;
    if (wanted && !open) {
        Core::Log::OpenLogFile(QDir(folder.path()).filePath(QStringLiteral("bench.log")), false, false);
    } else if (!wanted && open) {
        Core::Log::CloseLogFile(false);
    }
    open = wanted;
}

void LoadGraph(benchmark::State& state)
{
    const Fixture& fixture = Package();
    if (!fixture.valid) {
        state.SkipWithError("the package could not be written or signed");
        return;
    }
    SetLog(state.range(0) != 0);
    auto installer = std::make_shared<MetaVariables::MetaVariablesManager>();
    for (auto _ : state) {
        InstallClient::Package package(fixture.ManifestPath(), installer);
        InstallClient::Product product(&package, package.GetPackages().front().get());
        if (product.LoadGraph() != Core::ReturnCode::Success ||
            package.GetNodes().GetCount() != componentCount + 1) {
            state.SkipWithError("the product graph was not built");
            break;
        }
        benchmark::DoNotOptimize(product.GetGraph());
    }
    state.SetBytesProcessed(state.iterations() * fixture.bytes);
    state.counters["components"] = componentCount + 1;
}

void ReadAndParse(benchmark::State& state, bool hash)
{
    SetLog(false);
    const Fixture& fixture = Package();
    const QStringList files = fixture.Files();
    for (auto _ : state) {
        for (const QString& path : files) {
            const QByteArray data = ReadAll(path);
            rapidjson::Document document;
            if (document.Parse(data.constData(), data.size()).HasParseError()) {
                state.SkipWithError("parse failed");
                return;
            }
            if (hash) {
                benchmark::DoNotOptimize(QCryptographicHash::hash(data, QCryptographicHash::Sha256));
            }
            benchmark::DoNotOptimize(document.IsObject());
        }
    }
    state.SetBytesProcessed(state.iterations() * fixture.bytes);
}

void ReadAndParse(benchmark::State& state)
{
    ReadAndParse(state, false);
}

void ReadParseAndHash(benchmark::State& state)
{
    ReadAndParse(state, true);
}

void SignatureCheck(benchmark::State& state)
{
    const Fixture& fixture = Package();
    for (auto _ : state) {
        if (!Core::Utils::VerifyFileSignature(fixture.ManifestPath())) {
            state.SkipWithError("the signature does not verify");
            break;
        }
    }
}

BENCHMARK(LoadGraph)->ArgName("log")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndParse)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadParseAndHash)->Unit(benchmark::kMillisecond);
BENCHMARK(SignatureCheck)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
