#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;

namespace BramoInstaller::Core::CommandLine {

/// Hands a proxy and its credentials to an elevated copy of the program. The elevators (pkexec, sudo)
/// clear the environment, and every user can read a command line: the text goes into a file that only
/// its owner may read, in a folder of the owner's own, and the child's command line names the file
/// ("--proxy-file PATH"). The child takes the text once and deletes the file; the folder goes with the
/// parent's object, after the child has ended.
class ProxyHandOverFile
{
public:
    /// Writes the file for a non-empty proxy; nothing for an empty one.
    explicit ProxyHandOverFile(const QString& proxy);
    ~ProxyHandOverFile();
    ProxyHandOverFile(const ProxyHandOverFile&) = delete;
    ProxyHandOverFile& operator=(const ProxyHandOverFile&) = delete;

    /// "--proxy-file" and the file's path; empty without a proxy or when the file could not be written.
    QStringList Arguments() const;

    /// The proxy text of a file a parent wrote, read once per process (later calls with the same path
    /// answer the same text) and deleted. A file that is not a plain file of the expected user's, readable
    /// by that user alone, in a folder that no one else may write, is refused: empty, and left alone.
    static QString Take(const QString& path);

private:
    std::unique_ptr<QTemporaryDir> folder;
    QString path;
};

} // namespace BramoInstaller::Core::CommandLine
