#include "core/download/ReplyRequestFile.h"

#include "core/log/Log.h"

#include <QFileInfo>

namespace BramoInstaller::Core::DownloadManager {

namespace {

const char* const diskErrorText =
    "Download failed.\nFailed to save file %1 on disk - file system error occurred. "
    "Probably you are running out of disk space.";

} // namespace

void ReplyRequestFile::downloadFileReadyRead()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (reply == nullptr) {
        LogError(QStringLiteral("Download manager: null sender pointer"));
        return;
    }
    const QByteArray data = reply->readAll();
    // An error page is not the file: it is read and dropped, and the status fails the download.
    if (writeError || tooLong || HttpStatusOf(*reply) >= 400 || !file.isOpen()) {
        return;
    }
    if (sizeLimit > 0 && written + data.size() > sizeLimit) {
        tooLong = true;
        LogError(QStringLiteral("Download file '%1': the server sent more than the %2 bytes the file has.")
                     .arg(reply->url().toString())
                     .arg(sizeLimit));
        AbortTransfer();
        return;
    }
    // The file is buffered: a full disk refuses the bytes only when they are flushed.
    const qint64 count = file.write(data);
    if (count == data.size() && file.flush()) {
        written += count;
        return;
    }
    writeError = true;
    Log::Instance().WriteFormatted(
        LogLevel::Info, false,
        QStringLiteral("Write data to file error: received size[{0}] written size[{1}]"),
        static_cast<qint64>(data.size()), count);
    LogError(QStringLiteral("Download file '%1' cannot be written: %2")
                 .arg(QFileInfo(file).absoluteFilePath(), file.errorString()));
    AbortTransfer();
}

void ReplyRequestFile::CloseTargetFile()
{
    if (!file.isOpen()) {
        return;
    }
    // Closing flushes what is still buffered, and the system may refuse it only then.
    file.close();
    if (file.error() != QFileDevice::NoError) {
        writeError = true;
        LogError(QStringLiteral("Download file '%1': the file cannot be closed: %2")
                     .arg(QFileInfo(file).absoluteFilePath(), file.errorString()));
    }
}

void ReplyRequestFile::AbortTransfer()
{
    QNetworkReply* reply = currentReply;
    currentReply = nullptr;
    if (reply != nullptr && reply->isRunning() && !reply->isFinished()) {
        reply->abort();
    }
}

void ReplyRequestFile::Abandon()
{
    QNetworkReply* reply = currentReply;
    currentReply = nullptr;
    file.close();
    if (reply == nullptr) {
        return;
    }
    disconnect(reply, nullptr, this, nullptr);
    // The reply belongs to the thread that waited for it. Deleted now: that thread (a pool thread loading
    // a package) may run no event loop that would carry out a later deletion.
    reply->abort();
    delete reply;
}

void ReplyRequestFile::downloadFailed(QNetworkReply::NetworkError error)
{
    if (error != QNetworkReply::NoError && error != QNetworkReply::UnknownContentError) {
        currentReply = nullptr;
        Log::Instance().WriteFormatted(LogLevel::Info, false,
                                       QStringLiteral("HTTP ERROR: response code: [{0}]"),
                                       static_cast<int>(error));
    }
    CloseTargetFile();
}

void ReplyRequestFile::downloadFileFinished()
{
    currentReply = nullptr;
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (reply == nullptr) {
        LogError(QStringLiteral("Download manager: null sender pointer"));
        return;
    }
    const QNetworkReply::NetworkError error = reply->error();
    ResponseCode code = ResponseCodeOf(*reply);
    CloseTargetFile();
    if (writeError) {
        code = RC_FILE_SYSTEM_ERROR;
        LogUserInterfaceError(QString::fromUtf8(diskErrorText).arg(QFileInfo(file).absoluteFilePath()));
    } else if (tooLong) {
        code = RC_REQUESTED_CONTENT_ERROR;
    }
    if (code != RC_OK) {
        Log::Instance().WriteFormatted(
            LogLevel::Info, false, QStringLiteral("HTTP error string : [{0}] http code [{1}] qt error[{2}]"),
            reply->errorString(), QString::number(HttpStatusOf(*reply)), static_cast<int>(error));
        // What a failed write or a body past the file's size left is of no use and may fill the disk.
        if (error == QNetworkReply::ContentNotFoundError || writeError || tooLong) {
            file.remove();
        }
    }
    Log::Instance().WriteFormatted(LogLevel::Info, false, QStringLiteral("HTTP response code: [{0}]"),
                                   static_cast<int>(error));
    Q_EMIT finished(NetResponse{code, {}, {}, code == RC_OK ? 0 : HttpStatusOf(*reply)});
    reply->deleteLater();
}

} // namespace BramoInstaller::Core::DownloadManager

#include "moc_ReplyRequestFile.cpp"
