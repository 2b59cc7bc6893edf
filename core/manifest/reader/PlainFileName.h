#pragma once

#include <QString>

namespace BramoInstaller::DataModel {

/// Refuses, with ManifestSchemaException, a file name that is not a relative path of plain segments
/// separated by "/": an absolute name, an empty segment, "." or "..", a "\", a drive letter or a control
/// character. The name then can only ever address a file inside the folder it is joined to.
void ValidatePlainFileName(const QString& name, const QString& recordType, const QString& key);

} // namespace BramoInstaller::DataModel
