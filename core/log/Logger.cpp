#include "core/log/SpdlogConfig.h"

#include "core/log/Logger.h"

#include "core/exception/CoreException.h"
#include "core/platform/FileOwnership.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"
#include "core/utils/ProtectedDirectory.h"

#include <spdlog/sinks/basic_file_sink.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace BramoInstaller::Core {

namespace {

// Creates the file without following a link planted at its name; spdlog then appends to it.
bool TouchWithoutFollowingLinks(const QString& path, QString& errorText)
{
    const QByteArray encoded = QFile::encodeName(path);
    const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        errorText = QStringLiteral("Exception opening log file %1. %2")
                        .arg(path, QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    ::close(fd);
    return true;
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

} // namespace

Logger::Logger(const QString& name, const QString& filePath) : name(name), filePath(filePath)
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

void Logger::Write(int level, const QString& message)
{
    if (!logger) {
        return;
    }
    WriteUtf8(level, message.toStdString());
}

void Logger::WriteUtf8(int level, const std::string& message)
{
    try {
        if (logger) {
            logger->log(static_cast<spdlog::level::level_enum>(level), spdlog::string_view_t(message));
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
        if (!TouchWithoutFollowingLinks(fullPath, errorText)) {
            return false;
        }
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(
            Utils::ToLongPath(fullPath).toStdString(), false);
        auto created = std::make_shared<spdlog::logger>(fullPath.toStdString(), std::move(sink));
        spdlog::initialize_logger(created);
        logger = std::move(created);
        filePath = fullPath;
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
