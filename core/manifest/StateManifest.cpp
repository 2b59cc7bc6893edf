/*
 * Fills the installed-state record of a product, turning date texts into date-times and keeping
 * settings and packages free of duplicates. The two kinds of duplicate end differently: a repeated
 * setting takes the later value, while a repeated package keeps the earlier state.
 */
#include "core/manifest/StateManifest.h"

#include "core/log/Log.h"
#include "core/manifest/ManifestDate.h"

namespace BramoInstaller::DataModel {

StateManifest::StateManifest()
{
    SetType(ManifestType::StateManifest);
}

QString StateManifest::GetInstallDateString() const
{
    return ManifestDateToString(installDate);
}

QString StateManifest::GetModifyDateString() const
{
    return ManifestDateToString(modifyDate);
}

void StateManifest::SetInstallDate(const QString& text)
{
    installDate = ParseManifestDate(text, QStringLiteral("install"));
}

void StateManifest::SetModifyDate(const QString& text)
{
    modifyDate = ParseManifestDate(text, QStringLiteral("modify"));
}

void StateManifest::PushBackSetting(const QString& key, const QString& value)
{
    const auto found = settings.find(key);
    if (found == settings.end()) {
        settings.insert(key, value);
        return;
    }
    // Logged before the assignment below, because found.value() still has to give the old value
    // for the message.
    Core::LogWarning(
        QStringLiteral("<StateManifest::PushBackSetting> StateManifest %1. Setting [%2] already has "
                       "value [%3] which changed to [%4]")
            .arg(GetId(), key, found.value(), value));
    found.value() = value;
}

void StateManifest::PushBackPackage(const PackageState& state)
{
    // The line break keeps the two parts apart: without it, id "ab" with language "c" and id "a"
    // with language "bc" would share a key.
    const QString key = state.GetId() + QLatin1Char('\n') + state.GetLanguage();
    const Core::Version version = state.GetVersion();
    if (packageIndex.Contains(key, [&](qsizetype at) { return packages.at(at).GetVersion() == version; })) {
        Core::LogWarning(
            QStringLiteral("<StateManifest::PushBackPackage>. StateManifest %1 already has Package %2")
                .arg(GetId(), state.GetId()));
        return;
    }
    // The size before the append is the position the new state is about to take, so the index has
    // to be updated first.
    packageIndex.Insert(key, packages.size());
    packages.append(state);
}

} // namespace BramoInstaller::DataModel
