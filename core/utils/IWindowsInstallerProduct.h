#pragma once

#include "core/utils/IWindowsInstallerBase.h"

#include <QString>
#include <QVector>

namespace BramoInstaller::Core::Utils {

/// One Windows Installer package or installed product.
class IWindowsInstallerProduct : public virtual IWindowsInstallerBase
{
public:
    /// Gets the column names, one row's values and the context; true stops the query.
    using RowCallback = bool (*)(const QVector<QString>& names, const QVector<QString>& values,
                                 void* context);

    virtual bool IsProductInstalled() const = 0;
    virtual bool IsPackageAvailable() const = 0;
    /// The total of the File table's FileSize column.
    virtual quint64 GetFilesSize() = 0;
    virtual bool IsFeatureInstalled(const QString& feature) const = 0;
    /// Runs a SELECT on the package database; true only when the callback stopped it.
    virtual bool ExecuteQuery(const QString& query, RowCallback callback, void* context) const = 0;
};

} // namespace BramoInstaller::Core::Utils
