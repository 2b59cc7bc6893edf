#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/ManifestEnums.h"
#include "core/version/VersionRange.h"

#include <QList>
#include <QMap>
#include <QString>

namespace BramoInstaller::DataModel {

class Upgrade;
Upgrade DeserializeUpgrade(const Core::Json::JsonObject& object);

/// One upgrade rule: how to recognise an installed package, Windows Installer product, RPM or DEB package
/// that this package replaces, and what to do with it.
class Upgrade
{
public:
    Upgrade() = default;

    QString GetId() const { return id; }
    Core::VersionRange GetVersion() const { return version; }
    QString GetLanguage() const { return language; }
    CoexistenceAction GetAction() const { return action; }
    bool IsPreventDowngrade() const { return preventDowngrade; }
    bool IsUpgradeMode() const { return upgradeMode; }
    QString GetMsiProductCode() const { return msiProductCode; }
    QString GetMsiUpgradeCode() const { return msiUpgradeCode; }
    QList<QString> GetMsiComponentCodes() const { return msiComponentCodes; }
    Core::VersionRange GetMsiProductVersion() const { return msiProductVersion; }
    QMap<QString, QString> GetMsiRemoveProperty() const { return msiRemoveProperty; }
    QString GetRpmName() const { return rpmName; }
    Core::VersionRange GetRpmVersion() const { return rpmVersion; }
    QString GetDebName() const { return debName; }
    Core::VersionRange GetDebVersion() const { return debVersion; }

protected:
    void SetId(const QString& newId);
    void SetVersion(const QString& text);
    void SetVersionToNull() { version = Core::VersionRange::GetNull(); }
    void SetLanguage(const QString& text);
    void SetAction(const CoexistenceAction& newAction) { action = newAction; }
    void SetPreventDowngrade(const bool& prevent) { preventDowngrade = prevent; }
    void SetUpgradeMode(const bool& mode) { upgradeMode = mode; }
    void SetMsiProductCode(const QString& code);
    void SetMsiUpgradeCode(const QString& code);
    /// A code listed already (same letter case) is dropped with a warning.
    void PushBackMsiComponentCode(const QString& code);
    void SetMsiProductVersion(const QString& text);
    /// A name present already keeps its first value, with a warning.
    void PushBackMsiRemoveProperty(const QString& name, const QString& value);
    void SetRpmName(const QString& name);
    void SetRpmVersion(const QString& text);
    void SetDebName(const QString& name);
    void SetDebVersion(const QString& text);

private:
    friend Upgrade DeserializeUpgrade(const Core::Json::JsonObject& object);

    QString id;
    Core::VersionRange version;
    QString language;
    CoexistenceAction action = CoexistenceAction::Remove;
    bool preventDowngrade = true;
    bool upgradeMode = true;
    QString msiProductCode;
    QString msiUpgradeCode;
    QList<QString> msiComponentCodes;
    Core::VersionRange msiProductVersion;
    QMap<QString, QString> msiRemoveProperty;
    QString rpmName;
    Core::VersionRange rpmVersion;
    QString debName;
    Core::VersionRange debVersion;
};

} // namespace BramoInstaller::DataModel
