#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <QTemporaryDir>

#include <map>

// The generated content manifest the manifest benchmarks load: unified packages with 5 payloads each, a
// dependency, a product tag and display texts.
namespace BramoInstaller::Bench {

inline constexpr int payloadsPerPackage = 5;

inline QByteArray PackageEntry(int i)
{
    const QByteArray n = QByteArray::number(i);
    QByteArray text = "{\"id\":\"bramo.component.p" + n + "\",\"version\":\"12.4." + n +
                      "\",\"type\":\"tgz\",\"language\":\"en-us\",\"visible\":true,\"installSubDir\":\"p" +
                      n + "\",\"display\":{\"localized\":{\"language\":\"en-us\",\"title\":\"Component " + n +
                      "\"}},\"dependencies\":[{\"id\":\"bramo.component.p" + QByteArray::number(i / 2) +
                      "\",\"version\":\"[1.0,2.0)\"}],\"PushBackProductTag\":[\"bench\"],"
                      "\"installSize\":{\"installDir\":" +
                      QByteArray::number(1000000 + i * 17) + "},\"payloads\":[";
    for (int p = 0; p < payloadsPerPackage; ++p) {
        const QByteArray name = "p" + n + "-" + QByteArray::number(p) + ".tar.gz";
        const QByteArray digest = QByteArray::number(qHash(name), 16).rightJustified(64, 'a');
        text += (p == 0 ? "" : ",") + QByteArray("{\"fileName\":\"") + name +
                "\",\"size\":" + QByteArray::number(50000 + i + p) + ",\"url\":\"https://127.0.0.1/" + name +
                "\",\"sha256\":\"" + digest + "\"}";
    }
    return text + "]}";
}

inline QByteArray ContentBytes(int packages)
{
    QByteArray text = R"({"id":"bramo.content","version":"1.0.0","type":"contentmanifest",)"
                      R"("manifestVersion":"1.0","minimalPackageManagerVersion":"3.0",)"
                      R"("payloads":[{"fileName":"common.tar.gz","sha256":"abcdef"}],"packages":[)";
    for (int i = 0; i < packages; ++i) {
        if (i > 0) {
            text += ',';
        }
        text += PackageEntry(i);
    }
    return text + "]}";
}

struct ManifestFile
{
    QByteArray bytes;
    QString path;
};

inline QTemporaryDir& ContentFolder()
{
    static QTemporaryDir dir;
    return dir;
}

/// The manifest of that many packages, written once per program into a temporary folder.
inline const ManifestFile& ContentFile(int packages)
{
    static std::map<int, ManifestFile> files;
    auto found = files.find(packages);
    if (found == files.end()) {
        ManifestFile file{ContentBytes(packages),
                          ContentFolder().filePath(QStringLiteral("content-%1.json").arg(packages))};
        QFile out(file.path);
        if (out.open(QIODevice::WriteOnly)) {
            out.write(file.bytes);
        }
        found = files.emplace(packages, file).first;
    }
    return found->second;
}

} // namespace BramoInstaller::Bench
