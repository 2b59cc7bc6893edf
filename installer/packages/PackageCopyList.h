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
    /// Both folders are taken in canonical form; the target must exist.
    PackageCopyList(const QString& packageFolder, const QString& target);

    /// A file below the package folder; one outside it is left out with a warning, so no copy lands
    /// outside the target.
    void Add(const QString& source);
    /// The component's manifest, its signature and the payloads it marks for caching. A manifest that
    /// cannot be read leaves the component out with a warning.
    void AddComponent(ComponentNode* node);

    const QList<QPair<QString, QString>>& GetPairs() const { return pairs; }

private:
    QString packageFolder;
    QString target;
    QList<QPair<QString, QString>> pairs;
};

} // namespace BramoInstaller::InstallClient
