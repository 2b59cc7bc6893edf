#pragma once

#include "core/constants/NameConstants.h"
#include "core/json/JsonObject.h"

#include <QString>

namespace BramoInstaller::DataModel {

class LocalizedConfig;
LocalizedConfig DeserializeLocalizedConfig(const Core::Json::JsonObject& object);

/// The texts and target folder of a shortcut in one language.
class LocalizedConfig
{
public:
    LocalizedConfig() = default;

    QString GetLanguage() const { return language; }
    QString GetDirectory() const { return directory; }
    QString GetTitle() const { return title; }
    QString GetDescription() const { return description; }
    bool operator==(const LocalizedConfig& other) const;

protected:
    /// Stored normalised (see NormalizeLanguage).
    void SetLanguage(const QString& text);
    void SetDirectory(const QString& text) { directory = text; }
    void SetTitle(const QString& text) { title = text; }
    void SetDescription(const QString& text) { description = text; }

private:
    friend LocalizedConfig DeserializeLocalizedConfig(const Core::Json::JsonObject& object);

    QString language = Core::Constants::DefaultLocaleName;
    QString directory;
    QString title;
    QString description;
};

} // namespace BramoInstaller::DataModel
