#pragma once

#include <QString>

namespace BramoInstaller::DataModel {

/// Refuses, with ManifestSchemaException, a file name that is not one plain name inside its folder: an
/// empty name, "." or "..", one with "/" or "\", an absolute name, a drive letter or a control character.
/// The name then can only ever address a file of the folder it is joined to.
void ValidatePlainFileName(const QString& name, const QString& recordType, const QString& key);

} // namespace BramoInstaller::DataModel
