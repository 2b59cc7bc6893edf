#pragma once

#include "core/cachedb/Record.h"

namespace BramoInstaller::PackageManagerCommon::DB {

/// A row of the install_dir table: an installation-directory id and its path.
class InstallDir : public Record
{
public:
    InstallDir();
    InstallDir(const Core::Database::SqliteRecord& row, const QString& prefix);
    InstallDir(const QString& id, const QString& path, quint64 recordId);

    QString GetPath() const { return GetStringValue(QStringLiteral("path")); }
};

} // namespace BramoInstaller::PackageManagerCommon::DB
