#pragma once

#include "core/manifest/LinkResource.h"
#include "core/manifest/MediaResource.h"

#include <QList>
#include <QString>

namespace BramoInstaller::DataModel {

class LocalizedResource;
LocalizedResource DeserializeLocalizedResource(const Core::Json::JsonObject& object);

/// All texts of a product in one language, with its licence text, splash screen and links. The
/// mode-specific descriptions fall back to the general ones when the manifest leaves them empty.
class LocalizedResource
{
public:
    LocalizedResource();

    QString GetLanguage() const { return language; }
    QString GetTitle() const { return title; }
    QString GetWhatsIncludedTitle() const { return whatsIncludedTitle; }
    QString GetDescription() const { return description; }
    /// The mode's own description, else the general description.
    QString GetInstallDescription() const { return Fallback(installDescription, description); }
    QString GetRemoveDescription() const { return Fallback(removeDescription, description); }
    QString GetModifyDescription() const { return Fallback(modifyDescription, description); }
    QString GetRepairDescription() const { return Fallback(repairDescription, description); }
    /// The console description, else the general description.
    QString GetConsoleDescription() const { return Fallback(consoleDescription, description); }
    /// The mode's console description, else the console description, else the mode's description, else
    /// the general description.
    QString GetInstallConsoleDescription() const;
    QString GetRemoveConsoleDescription() const;
    QString GetModifyConsoleDescription() const;
    QString GetRepairConsoleDescription() const;
    /// Shown as written; not a parsed version.
    QString GetVersion() const { return version; }
    MediaResource GetLicenseText() const { return licenseText; }
    MediaResource GetSplashScreen() const { return splashScreen; }
    QString GetArpName() const { return arpName; }
    QList<LinkResource> GetLinks() const { return links; }

    /// Compares what is shown to people; the "what's included" title, the console descriptions and the
    /// splash screen take no part.
    bool operator==(const LocalizedResource& other) const;
    bool operator!=(const LocalizedResource& other) const { return !(*this == other); }

protected:
    /// Stored normalised (see NormalizeLanguage).
    void SetLanguage(const QString& text);
    void SetTitle(const QString& text) { title = text; }
    void SetWhatsIncludedTitle(const QString& text) { whatsIncludedTitle = text; }
    void SetDescription(const QString& text) { description = text; }
    void SetInstallDescription(const QString& text) { installDescription = text; }
    void SetRemoveDescription(const QString& text) { removeDescription = text; }
    void SetModifyDescription(const QString& text) { modifyDescription = text; }
    void SetRepairDescription(const QString& text) { repairDescription = text; }
    void SetConsoleDescription(const QString& text) { consoleDescription = text; }
    void SetInstallConsoleDescription(const QString& text) { installConsoleDescription = text; }
    void SetRemoveConsoleDescription(const QString& text) { removeConsoleDescription = text; }
    void SetModifyConsoleDescription(const QString& text) { modifyConsoleDescription = text; }
    void SetRepairConsoleDescription(const QString& text) { repairConsoleDescription = text; }
    void SetVersion(const QString& text) { version = text; }
    void SetLicenseText(const MediaResource& media) { licenseText = media; }
    void SetSplashScreen(const MediaResource& media) { splashScreen = media; }
    void SetArpName(const QString& text) { arpName = text; }
    /// Appends a copy; links keep the manifest's order.
    void PushBackLink(const LinkResource& link) { links.append(link); }

private:
    friend LocalizedResource DeserializeLocalizedResource(const Core::Json::JsonObject& object);

    static QString Fallback(const QString& own, const QString& general)
    {
        return own.isEmpty() ? general : own;
    }
    QString ConsoleFallback(const QString& modeConsole, const QString& mode) const;

    QString language;
    QString title;
    QString whatsIncludedTitle;
    QString description;
    QString installDescription;
    QString removeDescription;
    QString modifyDescription;
    QString repairDescription;
    QString consoleDescription;
    QString installConsoleDescription;
    QString removeConsoleDescription;
    QString modifyConsoleDescription;
    QString repairConsoleDescription;
    QString version;
    MediaResource licenseText;
    MediaResource splashScreen;
    QString arpName;
    QList<LinkResource> links;
};

} // namespace BramoInstaller::DataModel
