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
    if (writeError || HttpStatusOf(*reply) >= 400 || !file.isOpen()) {
        return;
    }
    const qint64 written = file.write(data);
    if (written == data.size()) {
        file.flush();
        return;
    }
    writeError = true;
    Log::Instance().WriteFormatted(
        LogLevel::Info, false,
        QStringLiteral("Write data to file error: received size[{0}] written size[{1}]"),
        static_cast<qint64>(data.size()), written);
    if (currentReply != nullptr && currentReply->isRunning() && !currentReply->isFinished()) {
        currentReply->abort();
    }
    currentReply = nullptr;
}

void ReplyRequestFile::downloadFailed(QNetworkReply::NetworkError error)
{
    if (error != QNetworkReply::NoError && error != QNetworkReply::UnknownContentError) {
        currentReply = nullptr;
        Log::Instance().WriteFormatted(LogLevel::Info, false,
                                       QStringLiteral("HTTP ERROR: response code: [{0}]"),
                                       static_cast<int>(error));
    }
    file.close();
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
    if (writeError) {
        code = RC_FILE_SYSTEM_ERROR;
        LogUserInterfaceError(QString::fromUtf8(diskErrorText).arg(QFileInfo(file).absoluteFilePath()));
    }
    if (code != RC_OK) {
        Log::Instance().WriteFormatted(
            LogLevel::Info, false, QStringLiteral("HTTP error string : [{0}] http code [{1}] qt error[{2}]"),
            reply->errorString(), QString::number(HttpStatusOf(*reply)), static_cast<int>(error));
        file.close();
        if (error == QNetworkReply::ContentNotFoundError) {
            file.remove();
        }
    } else {
        file.close();
    }
    Log::Instance().WriteFormatted(LogLevel::Info, false, QStringLiteral("HTTP response code: [{0}]"),
                                   static_cast<int>(error));
    Q_EMIT finished(NetResponse{code, {}});
    reply->deleteLater();
}

} // namespace BramoInstaller::Core::DownloadManager
