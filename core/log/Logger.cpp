#include "core/log/SpdlogConfig.h"

#include "core/log/Logger.h"

#include "core/exception/CoreException.h"
#include "core/log/BufferedFileSink.h"
#include "core/log/LogFlusher.h"
#include "core/platform/FileOwnership.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"
#include "core/utils/ProtectedDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

namespace BramoInstaller::Core {

namespace {

// Opens the file for appending without following a link planted at its name; -1 on failure.
int OpenWithoutFollowingLinks(const QString& path, QString& errorText)
{
    const QByteArray encoded = QFile::encodeName(Utils::ToLongPath(path));
    const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        errorText = QStringLiteral("Exception opening log file %1. %2")
                        .arg(path, QString::fromLocal8Bit(strerror(errno)));
    }
    return fd;
}

// A folder that is already safe is used as it is (a shared temporary folder is never re-secured);
// any other folder is created or re-secured with the protective owner and mode first.
bool IsUsableFolder(const QString& folder)
{
    if (Utils::IsPathMaliciousRecursive(folder)) {
        return false;
    }
    return Platform::FileOwnership::IsTrustedFolder(folder) || Utils::CreateProtectedDirectory(folder, false);
}

// The message as UTF-8 in a buffer the calling thread reuses, valid until its next call: a line costs
// no allocation of its own. A lone surrogate becomes the replacement character, as with toUtf8.
std::string_view EncodeUtf8(const QString& message)
{
    thread_local QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    thread_local std::unique_ptr<char[]> buffer;
    thread_local qsizetype capacity = 0;
    const qsizetype needed = encoder.requiredSpace(message.size());
    if (needed > capacity) {
        capacity = std::max<qsizetype>(needed, 1024);
        buffer = std::make_unique<char[]>(static_cast<std::size_t>(capacity));
    }
    const char* end = encoder.appendToBuffer(buffer.get(), message);
    return std::string_view(buffer.get(), static_cast<std::size_t>(end - buffer.get()));
}

} // namespace

Logger::Logger(const QString& requestedPath, const QString& filePath)
    : requestedPath(requestedPath), filePath(filePath)
{
    QString errorText;
    if (!Open(filePath, errorText)) {
        throw CoreException(QStringLiteral("Failed to open log file %1. %2").arg(filePath, errorText));
    }
}

Logger::~Logger()
{
    Close();
}

QString Logger::GetFilePath() const
{
    return filePath;
}

QString Logger::GetRequestedPath() const
{
    return requestedPath;
}

void Logger::Write(int level, const QString& message)
{
    if (!logger || !logger->should_log(static_cast<spdlog::level::level_enum>(level))) {
        return;
    }
    try {
        WriteUtf8(level, EncodeUtf8(message));
    } catch (...) {
        // Writing to the log never fails the caller.
    }
}

void Logger::WriteUtf8(int level, std::string_view message)
{
    try {
        if (logger) {
            logger->log(static_cast<spdlog::level::level_enum>(level),
                        spdlog::string_view_t(message.data(), message.size()));
        }
    } catch (...) {
        // Writing to the log never fails the caller.
    }
}

bool Logger::Open(const QString& path, QString& errorText)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!IsUsableFolder(folder)) {
        errorText = QStringLiteral("Failed to create directory %1 for file %2.").arg(folder, path);
        return false;
    }
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty()) {
        errorText = QStringLiteral("Failed to retrieve canonical path to %1").arg(folder);
        return false;
    }
    const QString fullPath =
        QDir::toNativeSeparators(canonical + QLatin1Char('/') + QFileInfo(path).fileName());
    try {
        if (spdlog::get(fullPath.toStdString())) {
            errorText = QStringLiteral("Logger for file path %1 exists already.").arg(fullPath);
            return false;
        }
        const int fd = OpenWithoutFollowingLinks(fullPath, errorText);
        if (fd < 0) {
            return false;
        }
        auto sink = std::make_shared<BufferedFileSink>(fd);
        auto created = std::make_shared<spdlog::logger>(fullPath.toStdString(), std::move(sink));
        spdlog::initialize_logger(created);
        logger = std::move(created);
        filePath = fullPath;
        LogFlusher::Start();
        return true;
    } catch (const std::exception& e) {
        errorText =
            QStringLiteral("Exception opening log file %1. %2").arg(fullPath, QString::fromUtf8(e.what()));
    } catch (...) {
        errorText = QStringLiteral("Unknown exception opening log file %1").arg(fullPath);
    }
    return false;
}

void Logger::Close()
{
    if (!logger) {
        return;
    }
    try {
        logger->flush();
        const std::string registered = logger->name();
        logger.reset();
        spdlog::drop(registered);
    } catch (...) {
        logger.reset();
    }
}

bool Logger::UpdateLocation(const QString& newPath, bool logMove)
{
    const QString from = QFileInfo(filePath).absoluteFilePath();
    const QString to = QFileInfo(newPath).absoluteFilePath();
    if (logMove) {
        Write(spdlog::level::info,
              QStringLiteral("Logger: Moving log file from %1 to %2").arg(filePath, newPath));
    }
    Close();

    QString errorText;
    const bool moved = MoveLogFile(from, to, errorText);
    const bool opened = moved && Open(to, errorText);
    if (moved && opened) {
        if (logMove) {
            Write(spdlog::level::info, QStringLiteral("Logger: Log file moved to %1").arg(filePath));
        }
        return true;
    }

    const QString message = QStringLiteral("Logger: Failed to move log file. %1").arg(errorText);
    if (moved) {
        QFile::rename(to, from);
    }
    QString reopenError;
    if (Open(from, reopenError) && logMove) {
        Write(spdlog::level::err, message);
    }
    return false;
}

bool Logger::MoveLogFile(const QString& from, const QString& to, QString& errorText)
{
    const QString folder = QFileInfo(to).absolutePath();
    if (!IsUsableFolder(folder)) {
        errorText = QStringLiteral("Failed to create directory %1").arg(folder);
        return false;
    }
    if (!CheckLogDirectory(folder, errorText)) {
        return false;
    }
    if (QFileInfo::exists(to)) {
        errorText = QStringLiteral("Can not replace existing file %1").arg(to);
        return false;
    }
    if (!QFile::rename(from, to)) {
        errorText = QStringLiteral("Failed to move file from %1 to %2").arg(from, to);
        return false;
    }
    return true;
}

bool Logger::CheckLogDirectory(const QString& directory, QString& errorText)
{
    const QFileInfo info(directory);
    if (!info.exists()) {
        errorText = QStringLiteral("Log directory passed \"%1\" does not exist").arg(directory);
        return false;
    }
    if (!info.isReadable()) {
        errorText = QStringLiteral("Log directory passed \"%1\" has no read permissions").arg(directory);
        return false;
    }
    if (!info.isWritable()) {
        errorText = QStringLiteral("Log directory passed \"%1\" has no write permissions").arg(directory);
        return false;
    }
    if (!info.isDir()) {
        errorText = QStringLiteral("Path \"%1\" passed as log directory is not a directory").arg(directory);
        return false;
    }
    errorText.clear();
    return true;
}

} // namespace BramoInstaller::Core
