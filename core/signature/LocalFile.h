#pragma once

#include <cstdint>
#include <string>

namespace BramoInstaller::SignClient {

/// A file opened read-only by its UTF-8 path, read at explicit offsets so one object can be hashed in
/// large blocks. Failures throw FileIoException (FileNotFoundException when the path does not exist).
/// A directory opens as a marker only: reading it fails as "not open".
class LocalFile
{
public:
    LocalFile() = default;
    ~LocalFile();
    LocalFile(const LocalFile&) = delete;
    LocalFile& operator=(const LocalFile&) = delete;

    void Open(const std::string& path);
    /// Reads up to length bytes at offset; 0 at the end of the file.
    int ReadAt(void* buffer, int64_t offset, int length);
    /// Reads up to length bytes from the current position.
    int Read(void* buffer, int length);
    void Close();
    /// Closes the file, then deletes it.
    void Remove();

    const std::string& GetPath() const { return path; }
    bool IsDirectory() const { return directory; }

    /// The file's size; a directory answers 0.
    static int64_t Size(const std::string& path);
    /// True when the path can be opened for reading or is a directory.
    static bool Exists(const std::string& path);

private:
    void RequireOpen() const;

    int descriptor = -1;
    std::string path;
    bool directory = false;
};

} // namespace BramoInstaller::SignClient
