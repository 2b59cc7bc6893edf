#pragma once

#include <QByteArray>
#include <QNetworkReply>

namespace BramoInstaller::Core::DownloadManager {

/// The reply every request gets in offline mode: a local 403 "Suppressed" page that fails with
/// ConnectionRefusedError, delivering readyRead and then finished from the event loop.
class SuppressedInternetNetworkReply : public QNetworkReply
{
    Q_OBJECT

public:
    SuppressedInternetNetworkReply();

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    void abort() override {}

Q_SIGNALS:
    void finishedInternalSignal();

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return 0; }

private Q_SLOTS:
    void finishedInternalSlot();

private:
    QByteArray content;
    qint64 readOffset = 0;
};

} // namespace BramoInstaller::Core::DownloadManager
