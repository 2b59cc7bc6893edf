#pragma once

#include "core/download/DownloadManager.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ScratchFolderTest.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace BramoInstaller::TestSupport {

/// One payload of a test manifest: its name, the content the test serves or lays on disk, and which
/// digests the manifest lists for it (a wrong digest stands for a listed value that does not match).
struct TestPayloadFile
{
    QString name;
    QByteArray content;
    bool sha256 = true;
    bool sha512 = false;
    bool wrongSha256 = false;
    bool cache = false;
};

/// Collection tests: a scratch folder, the main log captured at debug level, short download waits, a
/// download manager and HTTPS servers on 127.0.0.1 that this process trusts.
class CollectFixture : public ScratchFolderTest
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    /// A new HTTPS server on 127.0.0.1 under the test root this process trusts.
    static std::unique_ptr<LoopbackHttpServer> NewServer();
    /// A unified package manifest with the files as payloads served from the server's "/<id>/<name>".
    static std::unique_ptr<DataModel::UnifiedPackageManifest>
    MakeManifest(const QString& id, const QList<TestPayloadFile>& files, const LoopbackHttpServer* server);
    /// Serves each file under "/<id>/<name>".
    static void Serve(LoopbackHttpServer& server, const QString& id, const QList<TestPayloadFile>& files);
    /// Writes the file below the scratch folder, creating its folders.
    void Lay(const QString& relative, const QByteArray& content) const;
    QByteArray Read(const QString& relative) const;
    int CountMessages(const QString& text) const;

    LogCapture log{true};
    Core::DownloadManager::DownloadManager downloadManager;

private:
    struct SharedTls;
    static std::unique_ptr<SharedTls> tls;
};

} // namespace BramoInstaller::TestSupport
