#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/Condition.h"
#include "core/manifest/LocalizedConfig.h"
#include "core/manifest/MediaResource.h"

#include <QList>
#include <QMap>
#include <QString>

namespace BramoInstaller::DataModel {

class Shortcut;
Shortcut DeserializeShortcut(const Core::Json::JsonObject& object);

/// One shortcut a package declares: its target, parameters, icon, per-language folder and texts, and the
/// condition under which it is created.
class Shortcut
{
public:
    Shortcut() = default;

    QString GetId() const { return id; }
    QString GetFileName() const { return fileName; }
    QList<QString> GetParameters() const { return parameters; }
    MediaResource GetIcon() const { return icon; }
    QString GetWorkingDirectory() const { return workingDirectory; }
    /// The configuration of exactly that language, or a default one ("en-us", empty texts).
    LocalizedConfig GetLocalizedConfig(const QString& language) const;
    /// The user-interface language's configuration, else the "en-us" one, else a default one.
    LocalizedConfig GetCurrentLocalizedConfig() const;
    Condition GetInstallCondition() const { return installCondition; }

protected:
    void SetId(const QString& newId) { id = newId; }
    void SetFileName(const QString& name) { fileName = name; }
    void PushBackParameter(const QString& parameter) { parameters.append(parameter); }
    void SetIcon(const MediaResource& media) { icon = media; }
    void SetWorkingDirectory(const QString& directory) { workingDirectory = directory; }
    /// The first configuration of a language wins, silently.
    void PushBackLocalized(const LocalizedConfig& config);
    void SetInstallCondition(const Condition& condition) { installCondition = condition; }

private:
    friend Shortcut DeserializeShortcut(const Core::Json::JsonObject& object);

    QString id;
    QString fileName;
    QList<QString> parameters;
    MediaResource icon;
    QString workingDirectory;
    QMap<QString, LocalizedConfig> localized;
    Condition installCondition;
};

} // namespace BramoInstaller::DataModel
