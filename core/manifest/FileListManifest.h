#pragma once

#include "core/manifest/File.h"
#include "core/manifest/Manifest.h"

#include <QList>
#include <QMap>
#include <QString>

#include <memory>

namespace BramoInstaller::DataModel {

/// The list of every file in a package's archive, with folder names mapped to their targets (the
/// package-manager engine resolves metavariables in the targets) and whether versioned files are
/// supported. A manifest family of its own, type "filelistmanifest".
class FileListManifest : public Manifest
{
public:
    FileListManifest();

    QList<File> GetFiles() const { return files; }
    QMap<QString, QString> GetFolderMapping() const { return folderMapping; }
    bool GetVersionedFilesSupport() const { return versionedFilesSupport; }

protected:
    /// Appends a copy; entries with the same name all stay.
    void AppendFile(const File& file) { files.append(file); }
    /// The first target given for a key wins; a later one is logged and dropped. Keys are case-sensitive.
    void InsertFolderMapping(const QString& key, const QString& value);
    void SetVersionedFilesSupport(const bool& supported) { versionedFilesSupport = supported; }

private:
    friend std::unique_ptr<FileListManifest> DeserializeFileListManifest(const Core::Json::JsonObject& root);

    QList<File> files;
    QMap<QString, QString> folderMapping;
    bool versionedFilesSupport = false;
};

} // namespace BramoInstaller::DataModel
