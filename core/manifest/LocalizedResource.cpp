#include "core/manifest/LocalizedResource.h"

#include "core/constants/NameConstants.h"
#include "core/manifest/FieldChecks.h"

namespace BramoInstaller::DataModel {

LocalizedResource::LocalizedResource() : language(Core::Constants::DefaultLocaleName) {}

QString LocalizedResource::ConsoleFallback(const QString& modeConsole, const QString& mode) const
{
    if (!modeConsole.isEmpty()) {
        return modeConsole;
    }
    if (!consoleDescription.isEmpty()) {
        return consoleDescription;
    }
    return Fallback(mode, description);
}

QString LocalizedResource::GetInstallConsoleDescription() const
{
    return ConsoleFallback(installConsoleDescription, installDescription);
}

QString LocalizedResource::GetRemoveConsoleDescription() const
{
    return ConsoleFallback(removeConsoleDescription, removeDescription);
}

QString LocalizedResource::GetModifyConsoleDescription() const
{
    return ConsoleFallback(modifyConsoleDescription, modifyDescription);
}

QString LocalizedResource::GetRepairConsoleDescription() const
{
    return ConsoleFallback(repairConsoleDescription, repairDescription);
}

bool LocalizedResource::operator==(const LocalizedResource& other) const
{
    return language == other.language && title == other.title && description == other.description &&
           installDescription == other.installDescription && removeDescription == other.removeDescription &&
           modifyDescription == other.modifyDescription && repairDescription == other.repairDescription &&
           version == other.version && licenseText == other.licenseText && arpName == other.arpName &&
           links == other.links;
}

void LocalizedResource::SetLanguage(const QString& text)
{
    language = NormalizeLanguage(text);
}

} // namespace BramoInstaller::DataModel
