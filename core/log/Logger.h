#pragma once

#include <QString>

#include <memory>
#include <string_view>

namespace spdlog {
class logger;
}

namespace BramoInstaller::Core {

/// One open log file: a thin owner of an spdlog logger with one append-mode file sink, registered in
/// spdlog's registry under the full file path. Always held through std::shared_ptr; the file closes when
/// the last owner lets it go.
class Logger
{
public:
    /// Opens the file; throws CoreException "Failed to open log file <path>. <reason>" on failure.
    Logger(const QString& requestedPath, const QString& filePath);
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    QString GetFilePath() const;
    /// The path the file was asked for, before a naming policy made its name: a move names the file anew
    /// from this, so a name never carries an earlier name inside it.
    QString GetRequestedPath() const;
    /// Writes the message as it is (no format processing); never throws. level is an spdlog level.
    void Write(int level, const QString& message);
    /// Writes an already formatted UTF-8 line; never throws.
    void WriteUtf8(int level, std::string_view message);
    /// Moves the file to newPath and reopens it there; on failure reopens it at the old place.
    bool UpdateLocation(const QString& newPath, bool logMove);

private:
    bool Open(const QString& path, QString& errorText);
    void Close();
    bool MoveLogFile(const QString& from, const QString& to, QString& errorText);
    bool CheckLogDirectory(const QString& directory, QString& errorText);

    QString requestedPath;
    QString filePath;
    std::shared_ptr<spdlog::logger> logger;
};

} // namespace BramoInstaller::Core
