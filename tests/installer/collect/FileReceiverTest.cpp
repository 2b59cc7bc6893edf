#include "installer/operations/FileReceiver.h"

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
    explicit ReceiverSignals(FileReceiver& receiver)
    {
        QObject::connect(&receiver, &FileReceiver::DownloadStarted, &receiver,
                         [this](const QString& url) { events.append(QStringLiteral("started ") + url); });
        QObject::connect(&receiver, &FileReceiver::Downloaded, &receiver,
                         [this](const QString& url) { events.append(QStringLiteral("downloaded ") + url); });
        QObject::connect(&receiver, &FileReceiver::DownloadError, &receiver,
                         [this](const QString& url, Core::DownloadManager::ResponseCode code) {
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
    ASSERT_GE(checksumLine, 0) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(messages.indexOf(QStringLiteral("ERROR : URL for the file is not specified.")), checksumLine);
}

TEST_F(FileReceiverTest, AMissingOrWrongFileIsDownloadedOverwritingTheOldCopy)
{
    auto server = NewServer();
    const QByteArray content = MakeContent(40000, 2);
    server->AddFile(QStringLiteral("/m.json"), content);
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
    ASSERT_EQ(seen.events.size(), 2);
    EXPECT_TRUE(seen.events.last().startsWith(QStringLiteral("error ") + url));
    EXPECT_EQ(CountMessages(QStringLiteral("File download error with the response code ")), 1);
}

} // namespace
