#pragma once

#include <QHash>
#include <QString>

namespace BramoInstaller::DataModel {

/// The value of the "type" key of every manifest.
enum class ManifestType : int
{
    Component = 0,
    Product = 1,
    Bootstrapper = 2,
    Installer = 3,
    PackageManager = 4,
    ChannelManifest = 5,
    ContentManifest = 6,
    CupFileManifest = 7,
    PackageManifest = 8,
    SessionManifest = 9,
    StateManifest = 10,
    Cup = 11,
    Exe = 12,
    Msi = 13,
    Rpm = 14,
    Tgz = 15,
    Zip = 16,
    FileListManifest = 17,
    DownloadConfig = 18,
    SharedManifest = 19,
};

/// The process-wide table from each manifest type's text to its value (exact case).
const QHash<QString, ManifestType>& ManifestTypeNames();

/// Exact-case lookup; an unknown text throws CoreException.
ManifestType StringToManifestType(const QString& text);
/// The text of the value; a value without a text throws CoreException.
QString ManifestTypeToString(ManifestType type);

/// True for the package types whose removal deletes what the extracted-file list of their install names
/// and never reads their payload: the zip and tgz archives.
bool IsRemovedByFileList(ManifestType type);

} // namespace BramoInstaller::DataModel
