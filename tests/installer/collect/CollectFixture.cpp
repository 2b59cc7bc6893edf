/*
 * Prepares the surroundings for collection tests and builds their manifests and servers. The
 * costly TLS root is created once per suite and shared through a static pointer, while SetUp puts
 * the process-wide download, log and statistics state into a known condition before each test. A
 * test typically describes its files once and passes the same list to MakeManifest and Serve,
 * which agree on the "/<id>/<name>" path. TearDown undoes the settings that could affect later
 * tests in the same process.
 */
#include "tests/installer/collect/CollectFixture.h"

#include "core/download/DownloadController.h"
#include "core/download/DownloadTimings.h"
#include "core/download/UrlReplacement.h"
#include "core/log/Log.h"
#include "core/statistics/StatisticsFields.h"
#include "tests/support/EventWait.h"
#include "tests/support/ManifestReading.h"
#include "tests/support/TestCertificateAuthority.h"
#include "tests/support/TestContent.h"
#include "tests/support/TextFile.h"
#include "tests/support/TlsServerIdentity.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <iostream>

namespace BramoInstaller::TestSupport {

/// One test root for a whole suite: making it takes several openssl runs.
struct CollectFixture::SharedTls
{
    SharedTls() : authority(folder.filePath(QStringLiteral("ca")))
    {
        // When the authority could not be made, the identity stays default constructed and nothing
        // is trusted; SetUp then fails with the authority's error text.
        if (authority.IsValid()) {
            identity = LoopbackTlsIdentity(authority);
            TrustTestRoot(authority);
        }
    }
    // Must be declared before the authority: members are initialized in this order and the
    // authority's path lies inside the folder. Destruction runs in reverse, so the folder is
    // removed last.
    QTemporaryDir folder;
    TestCertificateAuthority authority;
    LoopbackHttpServer::TlsIdentity identity;
};

std::unique_ptr<CollectFixture::SharedTls> CollectFixture::tls;

namespace {

QString Hex(const QByteArray& content, QCryptographicHash::Algorithm algorithm)
{
    return QString::fromLatin1(QCryptographicHash::hash(content, algorithm).toHex());
}

} // namespace

// Made for each suite and gone with it, so that its folder is not left for the end of the process.
void CollectFixture::SetUpTestSuite()
{
    tls = std::make_unique<SharedTls>();
}

void CollectFixture::TearDownTestSuite()
{
    tls.reset();
}

void CollectFixture::SetUp()
{
    // The base class goes first, before this fixture adds its own state.
    ScratchFolderTest::SetUp();
    ASSERT_TRUE(log.IsOpen());
    using Core::DownloadManager::DownloadTimings;
    // Short intervals keep tests that retry or wait for progress from taking long.
    DownloadTimings::SetRetryInterval(20);
    DownloadTimings::SetProgressInterval(20);
    // The loopback server always answers: a short time-out would only race its answer on a loaded machine.
    DownloadTimings::SetConnectionCheckTimeout(PatientWaitMs);
    DownloadTimings::SetRequestTimeout(PatientWaitMs);
    // Replacements, the environment variable and the recorded errors outlive a single test, so
    // leftovers would leak into this one.
    Core::DownloadManager::UrlReplacement::Clear();
    Core::DownloadManager::DownloadController::SetConnectionCheckUrl(QString());
    qunsetenv("BRAMO_SUPPRESS_INTERNET_CONNECTION");
    Core::Log::ClearUserInterfaceErrors();
    Core::Stat::GetFieldsMap()->clear();
    // A fatal failure in SetUp keeps the test body from running; TearDown still runs.
    ASSERT_TRUE(tls->authority.IsValid()) << tls->authority.GetError().toStdString();
}

void CollectFixture::TearDown()
{
    // Prints the captured errors and warnings for a failed test only, so passing runs stay quiet.
    if (HasFailure()) {
        for (const QString& line : log.LeveledMessages()) {
            if (line.startsWith(QStringLiteral("ERROR")) || line.startsWith(QStringLiteral("WARNING"))) {
                std::cerr << line.toStdString() << "\n";
            }
        }
    }
    Core::DownloadManager::DownloadTimings::Reset();
    Core::DownloadManager::UrlReplacement::Clear();
    Core::Log::ClearUserInterfaceErrors();
    qunsetenv("BRAMO_SUPPRESS_INTERNET_CONNECTION");
}

std::unique_ptr<LoopbackHttpServer> CollectFixture::NewServer()
{
    auto server = std::make_unique<LoopbackHttpServer>(tls->identity);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a server that is not
    // listening is recorded as a failure and still returned.
    EXPECT_TRUE(server->IsListening());
    return server;
}

std::unique_ptr<DataModel::UnifiedPackageManifest>
CollectFixture::MakeManifest(const QString& id, const QList<TestPayloadFile>& files,
                             const LoopbackHttpServer* server)
{
    QJsonArray payloads;
    for (const TestPayloadFile& file : files) {
        QJsonObject payload{{QStringLiteral("fileName"), file.name},
                            {QStringLiteral("size"), file.content.size()}};
        // Without a server the payload has no url, which describes a file to be found locally.
        if (server != nullptr) {
            payload.insert(QStringLiteral("url"), server->Url(QStringLiteral("/%1/%2").arg(id, file.name)));
        }
        if (file.sha256) {
            // The wrong value is the digest of the content with an "x" appended: well formed, but
            // not matching. The wrongSha256 flag has no effect when sha256 is off.
            payload.insert(QStringLiteral("sha256"), file.wrongSha256
                                                         ? Hex(file.content + "x", QCryptographicHash::Sha256)
                                                         : Hex(file.content, QCryptographicHash::Sha256));
        }
        if (file.sha512) {
            payload.insert(QStringLiteral("sha512"), Hex(file.content, QCryptographicHash::Sha512));
        }
        if (file.cache) {
            payload.insert(QStringLiteral("cache"), true);
        }
        payloads.append(payload);
    }
    const QJsonObject root{{QStringLiteral("id"), id},
                           {QStringLiteral("version"), QStringLiteral("1.0.0")},
                           {QStringLiteral("type"), QStringLiteral("zip")},
                           {QStringLiteral("payloads"), payloads}};
    // Goes through JSON text and the production deserializer, so tests get a manifest built the
    // same way as one read from a file.
    const QString json = QString::fromUtf8(QJsonDocument(root).toJson());
    return ReadJsonText(json, [](const Core::Json::JsonObject& object) {
        return DataModel::DeserializeUnifiedPackageManifest(object);
    });
}

void CollectFixture::Serve(LoopbackHttpServer& server, const QString& id, const QList<TestPayloadFile>& files)
{
    for (const TestPayloadFile& file : files) {
        // The path must stay the same as the url written by MakeManifest, or downloads would ask
        // for a file the server does not have.
        server.AddFile(QStringLiteral("/%1/%2").arg(id, file.name), file.content);
    }
}

void CollectFixture::Lay(const QString& relative, const QByteArray& content) const
{
    const QString path = Path(relative);
    // Opening a file for writing does not create its folders, so they have to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteFile(path, content);
}

QByteArray CollectFixture::Read(const QString& relative) const
{
    QFile file(Path(relative));
    // A missing file and an empty one both give an empty array, so a test that cares about the
    // difference has to check existence separately.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int CollectFixture::CountMessages(const QString& text) const
{
    int count = 0;
    for (const QString& message : log.Messages()) {
        // Counts messages, not occurrences: a message that contains the text twice adds one. The
        // comparison is case sensitive.
        count += message.contains(text) ? 1 : 0;
    }
    return count;
}

} // namespace BramoInstaller::TestSupport
