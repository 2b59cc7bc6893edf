#pragma once

#include "core/manifest/Manifest.h"

#include <QList>
#include <QString>

namespace BramoInstaller::DataModel {

/// One created shortcut with the packages that still reference it; the shortcut goes with the last of them.
class ShortcutReference
{
public:
    ShortcutReference() = default;

    QString GetId() const { return id; }
    QString GetPath() const { return path; }
    QList<Manifest> GetPackages() const { return packages; }

    void SetId(const QString& newId) { id = newId; }
    void SetPath(const QString& newPath) { path = newPath; }
    /// A package of the same id and version (compared as versions) is kept once, with a warning.
    void PushBackPackage(const Manifest& package);
    /// Removes every package of that id whose version equals the given one as a version, so a reference
    /// recorded as 1.0 is removed by a request for 1.0.0 too.
    void RemovePackage(const QString& packageId, const QString& version);

private:
    QString id;
    QString path;
    QList<Manifest> packages;
};

} // namespace BramoInstaller::DataModel
