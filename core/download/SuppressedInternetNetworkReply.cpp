/*
 * Plays back a fixed HTML page as a network reply that has failed from the start, without opening
 * a connection. The constructor sets status, error and headers and opens the device; a zero timer
 * and a queued signal then lead to the slot that schedules the closing signals, which leaves the
 * creator time to connect.
 */
#include "core/download/SuppressedInternetNetworkReply.h"

#include <QTimer>

#include <algorithm>
#include <cstring>

namespace BramoInstaller::Core::DownloadManager {

SuppressedInternetNetworkReply::SuppressedInternetNetworkReply()
    : QNetworkReply(nullptr), content("<html><body><h1>Internet connection is suppressed</h1></body></html>")
{
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 403);
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, QByteArrayLiteral("Suppressed"));
    setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/html"));
    setError(QNetworkReply::ConnectionRefusedError, QStringLiteral("Internet connection is suppressed"));
    connect(this, &SuppressedInternetNetworkReply::finishedInternalSignal, this,
            &SuppressedInternetNetworkReply::finishedInternalSlot, Qt::QueuedConnection);
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    setHeader(QNetworkRequest::ContentLengthHeader, content.size());
    QTimer::singleShot(0, this, &SuppressedInternetNetworkReply::finishedInternalSignal);
}

qint64 SuppressedInternetNetworkReply::bytesAvailable() const
{
    return content.size() - readOffset + QNetworkReply::bytesAvailable();
}

qint64 SuppressedInternetNetworkReply::readData(char* data, qint64 maxSize)
{
    if (readOffset >= content.size()) {
        // Tells QIODevice that no more data will come, where 0 would mean only none for now.
        return -1;
    }
    // The page has 68 bytes: with a maxSize of 50, successive calls return 50, 18 and then -1.
    const qint64 count = std::min<qint64>(maxSize, content.size() - readOffset);
    std::memcpy(data, content.constData() + readOffset, static_cast<size_t>(count));
    readOffset += count;
    return count;
}

void SuppressedInternetNetworkReply::finishedInternalSlot()
{
    QTimer::singleShot(0, this, &QNetworkReply::readyRead);
    QTimer::singleShot(0, this, [this] {
        // Set before the signal, so a slot on finished sees isFinished() return true.
        setFinished(true);
        Q_EMIT finished();
    });
}

} // namespace BramoInstaller::Core::DownloadManager

#include "moc_SuppressedInternetNetworkReply.cpp"
