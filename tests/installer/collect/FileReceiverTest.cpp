/*
 * Runs the receiver against files laid in the test directory and an HTTP server started by the
 * test. A file is first checked on disk against its checksums; a missing or wrong one is requested
 * from its URL, written over the old copy and checked again. The results are read straight after
 * each call without waiting, so the tests rely on a download having ended, and its signals having
 * been recorded, when the call returns. Signals, log lines and the server's request records
 * together show which path was taken.
 */
#include "installer/operations/FileReceiver.h"

#include "core/log/Log.h"
#include "tests/installer/collect/CollectFixture.h"
#include "tests/support/TestCheckSum.h"
#include "tests/support/TestContent.h"

#include <QCryptographicHash>

using namespace BramoInstaller;
using namespace BramoInstaller::InstallClient;
using namespace BramoInstaller::TestSupport;

namespace {

/// The receiver's signals, in order, as text.
struct ReceiverSignals
{
    // The lambdas keep a pointer to this recorder, so it must stay where it was built and outlive
    // every signal the receiver sends. With the receiver as context object, the connections end
    // when the receiver is destroyed.
    explicit ReceiverSignals(FileReceiver& receiver)
    {
        QObject::connect(&receiver, &FileReceiver::DownloadStarted, &receiver,
                         [this](const QString& url) { events.append(QStringLiteral("started ") + url); });
        QObject::connect(&receiver, &FileReceiver::Downloaded, &receiver,
                         [this](const QString& url) { events.append(QStringLiteral("downloaded ") + url); });
        QObject::connect(&receiver, &FileReceiver::DownloadError, &receiver,
                         [this](const QString& url, Core::DownloadManager::ResponseCode code) {
                             // The code goes last, so a test can match the beginning "error <url>"
                             // without fixing the number.
                             events.append(
                                 QStringLiteral("error %1 %2").arg(url).arg(static_cast<int>(code)));
                         });
    }
    QStringList events;
};

QList<DataModel::CheckSum> Sha256Of(const QByteArray& content)
{
    return {MakeCheckSum(
        Core::ChecksumAlgorithm::sha256,
        QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex()))};
}

using FileReceiverTest = CollectFixture;

// Files on disk that verify (or that list no checksum) are used as they are: no signal, no request.
TEST_F(FileReceiverTest, AFileOnDiskThatVerifiesIsNotDownloaded)
{
    // Nothing is added to this server: it is there so that an unwanted request would be recorded
    // and break the zero count at the end.
    auto server = NewServer();
    const QByteArray content = MakeContent(2000, 1);
    Lay(QStringLiteral("checked.json"), content);
    Lay(QStringLiteral("unchecked.json"), "anything");

    FileReceiver receiver(&downloadManager);
    ReceiverSignals seen(receiver);
    EXPECT_TRUE(receiver.ReceiveFile(Path(QStringLiteral("checked.json")), server->Url(QStringLiteral("/a")),
                                     Sha256Of(content)));
    EXPECT_TRUE(
        receiver.ReceiveFile(Path(QStringLiteral("unchecked.json")), server->Url(QStringLiteral("/b")), {}));
    EXPECT_TRUE(seen.events.isEmpty());
    EXPECT_EQ(server->Requests().size(), 0);
}

TEST_F(FileReceiverTest, AWrongFileWithoutUrlIsAnError)
{
    const QString path = Path(QStringLiteral("wrong.json"));
    Lay(QStringLiteral("wrong.json"), "wrong");
    FileReceiver receiver(&downloadManager);
    EXPECT_FALSE(receiver.ReceiveFile(path, QString(), Sha256Of("right")));
    const QStringList messages = log.LeveledMessages();
    const qsizetype checksumLine =
        messages.indexOf(QStringLiteral("MESSAGE : Checksum of '%1' is incorrect.").arg(path));
    // indexOf gives -1 for an absent line. Without this check a missing checksum message would go
    // unnoticed, since an error line found at 0 or later is greater than -1.
    ASSERT_GE(checksumLine, 0) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(messages.indexOf(QStringLiteral("ERROR : URL for the file is not specified.")), checksumLine);
}

TEST_F(FileReceiverTest, AMissingOrWrongFileIsDownloadedOverwritingTheOldCopy)
{
    auto server = NewServer();
    const QByteArray content = MakeContent(40000, 2);
    server->AddFile(QStringLiteral("/m.json"), content);
    // The 8 bytes laid here differ from the 40000 served, so reading the file back proves that it
    // was replaced as a whole, with no rest of the old copy.
    Lay(QStringLiteral("m.json"), "old copy");
    const QString url = server->Url(QStringLiteral("/m.json"));

    FileReceiver receiver(&downloadManager);
    ReceiverSignals seen(receiver);
    EXPECT_TRUE(receiver.ReceiveFile(Path(QStringLiteral("m.json")), url, Sha256Of(content)));
    EXPECT_EQ(Read(QStringLiteral("m.json")), content);
    EXPECT_EQ(seen.events,
              (QStringList{QStringLiteral("started ") + url, QStringLiteral("downloaded ") + url}));
    EXPECT_TRUE(log.Messages().contains(QStringLiteral("The file is downloaded.")));
}

TEST_F(FileReceiverTest, AFailedDownloadIsReportedWithItsCode)
{
    auto server = NewServer();
    const QString url = server->Url(QStringLiteral("/absent.json"));
    FileReceiver receiver(&downloadManager);
    ReceiverSignals seen(receiver);
    EXPECT_FALSE(receiver.ReceiveFile(Path(QStringLiteral("absent.json")), url, {}));
    // Stops the test here unless there are exactly two events, the start and the error, because
    // last() must not be called on an empty list.
    ASSERT_EQ(seen.events.size(), 2);
    EXPECT_TRUE(seen.events.last().startsWith(QStringLiteral("error ") + url));
    EXPECT_EQ(CountMessages(QStringLiteral("File download error with the response code ")), 1);
}

// A completed download that does not match its checksums is not a received file.
TEST_F(FileReceiverTest, ADownloadThatDoesNotVerifyIsNotReceived)
{
    auto server = NewServer();
    // "tampered" and "original" are both 8 bytes long, so the size gives nothing away and the
    // digest alone decides.
    server->AddFile(QStringLiteral("/tampered.json"), "tampered");
    FileReceiver receiver(&downloadManager);
    const QString path = Path(QStringLiteral("tampered.json"));
    EXPECT_FALSE(
        receiver.ReceiveFile(path, server->Url(QStringLiteral("/tampered.json")), Sha256Of("original")));
    EXPECT_TRUE(Core::Log::GetUserInterfaceErrors().contains(
        QStringLiteral("Integrity check failed.\nChecksum of file %1, downloaded from %2, is not correct.")
            .arg(path, server->Url(QStringLiteral("/tampered.json")))));
}

TEST_F(FileReceiverTest, ReceiveFilesFetchesOnlyWhatIsMissingOrWrongInOneList)
{
    auto server = NewServer();
    const QByteArray a = MakeContent(3000, 3);
    const QByteArray b = MakeContent(4000, 4);
    const QByteArray c = MakeContent(5000, 5);
    server->AddFile(QStringLiteral("/a"), a);
    server->AddFile(QStringLiteral("/b"), b);
    server->AddFile(QStringLiteral("/c"), c);
    Lay(QStringLiteral("a"), a);
    Lay(QStringLiteral("b"), "wrong");
    const QList<IFileReceiver::Request> requests{
        {Path(QStringLiteral("a")), server->Url(QStringLiteral("/a")), Sha256Of(a)},
        {Path(QStringLiteral("b")), server->Url(QStringLiteral("/b")), Sha256Of(b)},
        {Path(QStringLiteral("c")), server->Url(QStringLiteral("/c")), Sha256Of(c)}};

    FileReceiver receiver(&downloadManager);
    EXPECT_TRUE(receiver.ReceiveFiles(requests));
    EXPECT_EQ(server->CountRequests("GET", QStringLiteral("/a")), 0);
    EXPECT_EQ(Read(QStringLiteral("b")), b);
    EXPECT_EQ(Read(QStringLiteral("c")), c);

    // Drops the requests made for b and c, so the zero count below speaks for the second call
    // alone. That call finds all three files whole because the first one put b and c in place.
    server->ClearRecords();
    EXPECT_TRUE(receiver.ReceiveFiles(requests));
    EXPECT_TRUE(log.Messages().contains(
        QStringLiteral("All requested files are available offline. Nothing to download.")));
    EXPECT_EQ(server->Requests().size(), 0);
}

} // namespace
