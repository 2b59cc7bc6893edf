#pragma once

#include <QMultiMap>
#include <QString>

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
}

namespace BramoInstaller::InstallClient {

/// The locations this installer and its Mervik own, by item name, as their signed manifests name them: the
/// installer manifest beside the program gives the installer cache (the installer's own folder in it, the
/// default instance's or an instance's) and its instances folder and Mervik's folder; the Mervik manifest
/// in that folder and the installer manifest's Mervik entry give the cache database, beside which the
/// shared manifest lies; the variables give the application cache. Every role's value counts, resolved in
/// the variables; a manifest whose signature fails names nothing.
QMultiMap<QString, QString> OwnedSelfRemovalLocations(const QString& ownFolder,
                                                      MetaVariables::MetaVariablesManager& variables);

/// Why the self-removal copy must not delete a path handed to it on its command line, or empty when it may.
/// The command line alone never makes a path a target: the name must be one the engine hands over and the
/// path one of the locations this installer owns under that name (the installer's folder instead holds the
/// same signed installer manifest as the copy's own; the working directory is the copy's own folder), never
/// the root itself, a home folder, a system folder or a folder holding one.
QString RefuseSelfRemovalTarget(const QString& name, const QString& path, const QString& ownFolder,
                                const QMultiMap<QString, QString>& owned);

/// Where the self-removal's walk up through the folders that a removal left empty ends: the nearest folder
/// at or above path that the machine or the user has without any program of ours (the system root's
/// standard folders, a system folder, the home and its base folders). The folders our programs made around
/// their locations ("var/cache/bramo" around the installer cache) go with them; those folders never do.
QString SelfRemovalWalkEnd(const QString& path);

} // namespace BramoInstaller::InstallClient
