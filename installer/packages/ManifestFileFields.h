#pragma once

#include <QString>

namespace BramoInstaller::Core::Json {
class JsonValueBase;
} // namespace BramoInstaller::Core::Json

namespace BramoInstaller::DataModel {
class Manifest;
} // namespace BramoInstaller::DataModel

namespace BramoInstaller::InstallClient {

// Members that the engine's own files (state and download configuration) write alike.

/// "id" and "version" of the package manifest, the file's "type" and "manifestVersion" 1.0.0.0; the
/// files carry no root language.
void InsertFileHeader(Core::Json::JsonValueBase& object, const DataModel::Manifest& packageManifest,
                      const QString& type);
void InsertInt64(Core::Json::JsonValueBase& object, const QString& name, qint64 value);

} // namespace BramoInstaller::InstallClient
