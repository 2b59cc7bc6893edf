// Parses a generated content manifest of 20,000 package entries through the JSON layer and through
// rapidjson directly, from the same bytes in memory and from the same file. The layer's cost over plain
// rapidjson is the ratio of each pair; the text pair includes the layer's conversion of a QString.
#include "core/json/JsonArray.h"
#include "core/json/JsonDocument.h"
#include "core/json/JsonObject.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <rapidjson/document.h>
#include <rapidjson/filereadstream.h>

#include <cstdio>
#include <vector>

namespace {

using namespace BramoInstaller::Core;

// Entries are numbered 0 to 19999, and the largest derived value, an installSize of 1000000 +
// 19999 * 17 = 1339983, stays well within int.
constexpr int packageCount = 20000;

QByteArray PackageEntry(int i)
{
    const QByteArray n = QByteArray::number(i);
    // Pads the hex hash on the left with 'a', itself a hex digit, to the 64 characters of a
    // SHA-256 in hex. It is the digest of nothing; only its form and length count here.
    const QByteArray digest = QByteArray::number(qHash(n), 16).rightJustified(64, 'a');
    return "{\"id\":\"Bramo.Component.Package" + n + "\",\"version\":\"12.4." + n +
           ".0\",\"type\":\"packagemanifest\",\"language\":\"en-US\",\"displayName\":\"Component package " +
           n + "\",\"installSize\":" + QByteArray::number(1000000 + i * 17) +
           ",\"isUiGroup\":false,\"dependencies\":[{\"id\":\"Bramo.Component.Package" +
           QByteArray::number(i / 2) +
           "\",\"version\":\"[1.0,2.0)\"}],\"payloads\":[{\"fileName\":\"package" + n +
           ".zip\",\"size\":" + QByteArray::number(50000 + i) + ",\"url\":\"https://packages.example/" + n +
           ".zip\",\"sha256\":\"" + digest + "\"}]}";
}

const QByteArray& ManifestBytes()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // reference or its data pointer. Each benchmark makes that first call ahead of its loop, which
    // keeps the generation out of the timing.
    static const QByteArray bytes = [] {
        QByteArray text = R"({"id":"Bramo.Content","version":"1.0.0","type":"contentmanifest",)"
                          R"("manifestVersion":"1.0","packages":[)";
        for (int i = 0; i < packageCount; ++i) {
            if (i > 0) {
                text += ',';
            }
            text += PackageEntry(i);
        }
        return text + "]}";
    }();
    return bytes;
}

const QString& ManifestPath()
{
    // The folder lives as long as the program and is removed with its file at exit. The path's
    // initialiser uses it, so it has to be declared first.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath("content.json");
        QFile out(file);
        if (out.open(QIODevice::WriteOnly)) {
            out.write(ManifestBytes());
        }
        return file;
    }();
    return path;
}

void ParseTextWrapper(benchmark::State& state)
{
    // The UTF-16 text is made before the loop, so only the conversion inside the layer is timed.
    const QString text = QString::fromUtf8(ManifestBytes());
    for (auto _ : state) {
        // A fresh document per iteration puts releasing the parsed tree into the time as well, as
        // in the rapidjson row.
        Json::JsonDocument document;
        if (document.ParseJsonString(text) != ReturnCode::Success) {
            state.SkipWithError("parse failed");
        }
        benchmark::DoNotOptimize(document.IsObject());
    }
    // Counts the UTF-8 bytes, not the larger UTF-16 text, so that the throughput of both rows of
    // the pair has the same base.
    state.SetBytesProcessed(state.iterations() * ManifestBytes().size());
}

void ParseTextRapidjson(benchmark::State& state)
{
    const QByteArray& bytes = ManifestBytes();
    for (auto _ : state) {
        rapidjson::Document document;
        // This overload reads up to a terminating NUL, which QByteArray supplies. It leaves the
        // source unchanged, so every iteration can parse the same bytes.
        if (document.Parse(bytes.constData()).HasParseError()) {
            state.SkipWithError("parse failed");
        }
        benchmark::DoNotOptimize(document.IsObject());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void ParseFileWrapper(benchmark::State& state)
{
    // Fetching the path here writes the file before timing starts.
    const QString path = ManifestPath();
    for (auto _ : state) {
        Json::JsonDocument document;
        if (document.ParseJsonFile(path) != ReturnCode::Success) {
            state.SkipWithError("parse failed");
        }
        benchmark::DoNotOptimize(document.IsObject());
    }
    state.SetBytesProcessed(state.iterations() * ManifestBytes().size());
}

void ParseFileRapidjson(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(ManifestPath());
    // One 64 KiB buffer serves all iterations; the stream refills it from the file, so the whole
    // text is never in memory at once.
    std::vector<char> buffer(65536);
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.constData(), "rb");
        if (!file) {
            state.SkipWithError("cannot open");
            // Without leaving the loop, the stream would read from a null file.
            break;
        }
        rapidjson::FileReadStream stream(file, buffer.data(), buffer.size());
        rapidjson::Document document;
        if (document.ParseStream(stream).HasParseError()) {
            state.SkipWithError("parse failed");
        }
        // The stream reads on demand, so the file can be closed only after ParseStream returns.
        // The document has its own copies of the strings by then.
        std::fclose(file);
        benchmark::DoNotOptimize(document.IsObject());
    }
    state.SetBytesProcessed(state.iterations() * ManifestBytes().size());
}

// What a manifest reader does after parsing: visit every package and read its texts.
void ReadPackagesWrapper(benchmark::State& state)
{
    // Readers name their keys with constant texts, as here.
    const QString idKey = QStringLiteral("id");
    const QString versionKey = QStringLiteral("version");
    Json::JsonDocument document;
    document.ParseJsonString(QString::fromUtf8(ManifestBytes()));
    for (auto _ : state) {
        qsizetype total = 0;
        for (const Json::JsonValueBase& package : document.At("packages").GetJsonArray()) {
            const Json::JsonObject object = package.GetJsonObject();
            total += object.At(idKey).GetString().size() + object.At(versionKey).GetString().size();
        }
        benchmark::DoNotOptimize(total);
    }
}

void ReadPackagesRapidjson(benchmark::State& state)
{
    rapidjson::Document document;
    // Parsed once outside the loop, so the row times only the walk over the finished tree.
    document.Parse(ManifestBytes().constData());
    for (auto _ : state) {
        qsizetype total = 0;
        for (const rapidjson::Value& package : document["packages"].GetArray()) {
            // Converting to QString charges this row for building Qt texts too. The operator[]
            // lookup requires the key to be present, which PackageEntry ensures for both.
            total += QString::fromUtf8(package["id"].GetString()).size() +
                     QString::fromUtf8(package["version"].GetString()).size();
        }
        benchmark::DoNotOptimize(total);
    }
}

} // namespace

// Each layer row is registered just before its rapidjson counterpart, so the two times to compare
// stand next to each other in the report.
BENCHMARK(ParseTextWrapper)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseTextRapidjson)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseFileWrapper)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseFileRapidjson)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadPackagesWrapper)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadPackagesRapidjson)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
