#pragma once

#include "core/manifest/Manifest.h"
#include "core/manifest/PackageState.h"
#include "core/manifest/PositionIndex.h"
#include "core/version/Version.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace BramoInstaller::DataModel {

class StateManifest;
std::unique_ptr<StateManifest> DeserializeStateManifest(const Core::Json::JsonObject& root);

/// The installed state of a product (its state.json): when it was installed and last modified, its named
/// settings and the state of each of its packages.
class StateManifest : public Manifest
{
public:
    StateManifest();

    Core::Version GetManifestVersion() const { return manifestVersion; }
    QDateTime GetInstallDate() const { return installDate; }
    /// ISO 8601; empty while no date was read.
    QString GetInstallDateString() const;
    QDateTime GetModifyDate() const { return modifyDate; }
    /// ISO 8601; empty while no date was read.
    QString GetModifyDateString() const;
    QHash<QString, QString> GetSettings() const { return settings; }
    QList<PackageState> GetPackages() const { return packages; }

protected:
    void SetManifestVersion(const QString& text) { manifestVersion = Core::Version(text); }
    /// An ISO 8601 date-time, else LogicErrorException "Incorrect install date: <text>".
    void SetInstallDate(const QString& text);
    /// An ISO 8601 date-time, else LogicErrorException "Incorrect modify date: <text>".
    void SetModifyDate(const QString& text);
    /// A key already set is logged, even with the same value, and takes the new value.
    void PushBackSetting(const QString& key, const QString& value);
    /// A package with the id, version and language of an earlier one is logged and dropped.
    void PushBackPackage(const PackageState& state);

private:
    friend std::unique_ptr<StateManifest> DeserializeStateManifest(const Core::Json::JsonObject& root);

    Core::Version manifestVersion;
    QDateTime installDate;
    QDateTime modifyDate;
    QHash<QString, QString> settings;
    QList<PackageState> packages;
    PositionIndex packageIndex;
};

} // namespace BramoInstaller::DataModel
