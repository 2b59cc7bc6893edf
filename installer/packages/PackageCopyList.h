#pragma once

#include "core/installclient/ComponentGraph.h"

#include <QList>
#include <QPair>
#include <QString>

namespace BramoInstaller::InstallClient {

/// The files of a package to copy into another folder (a package cache, a download folder), each to the
/// place it has below the package folder.
class PackageCopyList
{
public:
    /// The folders are taken in canonical form; the target must exist. A file below the received-files
    /// folder (where the files the package folder lacked were received) goes to the place it would have
    /// from the package folder.
    PackageCopyList(const QString& packageFolder, const QString& target,
                    const QString& receivedFilesFolder = QString());

    /// A file below the package folder; one outside it is left out with a warning, so no copy lands
    /// outside the target.
    void Add(const QString& source);
    /// Where the copy of the file goes below the target; empty for a file outside the package folder, which
    /// is not copied.
    QString TargetOf(const QString& source) const;
    /// The component's manifest, its signature and the payloads it marks for caching. A manifest that
    /// cannot be read leaves the component out with a warning.
    void AddComponent(ComponentNode* node);

    const QList<QPair<QString, QString>>& GetPairs() const { return pairs; }

private:
    /// The place of the file below the package folder or the received-files folder; empty for neither.
    QString RelativePath(const QString& absolute) const;

    QString packageFolder;
    QString receivedFilesFolder;
    QString target;
    QList<QPair<QString, QString>> pairs;
};

} // namespace BramoInstaller::InstallClient
