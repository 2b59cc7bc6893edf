#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

namespace BramoInstaller::Platform {

/// Replaces a file as a whole. The new content goes to a fresh temporary file in the target's folder
/// (created exclusively, so no link planted under its name is followed); Commit flushes it to disk and
/// renames it over the target path, which replaces a link standing there rather than writing through it.
/// Until Commit succeeds the old file is untouched, so a failed write, a full disk or a crash leaves it
/// whole; an uncommitted temporary file is removed when the object goes away.
class AtomicFile
{
public:
    /// Whether Commit syncs the content and the rename to disk, or only replaces the file, which a crash of
    /// the program still leaves whole or old but a power cut may lose.
    enum class Durability
    {
        Synced,
        Unsynced,
    };

    explicit AtomicFile(const QString& targetPath, Durability durability = Durability::Synced);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    /// Creates the temporary file; it takes the old file's permission bits when there is one.
    bool Open();
    /// Writes all the bytes or fails.
    bool Write(const char* data, std::size_t size);
    /// Syncs the temporary file (when Synced) and renames it over the target.
    bool Commit();
    /// The system's text for the last failure.
    QString GetErrorString() const { return errorString; }

private:
    bool Fail(int error);
    void Discard();

    QString targetPath;
    Durability durability;
    QByteArray temporaryPath;
    int descriptor = -1;
    QString errorString;
};

} // namespace BramoInstaller::Platform
