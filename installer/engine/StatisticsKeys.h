/*
 * Builds the names and starting values of the statistics fields that a product change resets.
 * Fixed fields come first, followed by fields whose names are put together for each Visual Studio
 * year. Both parts end up in one ordered list, so a year added to the shared year list extends the
 * reset without another edit here.
 */
#pragma once

#include "core/constants/VisualStudioNames.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace BramoInstaller::InstallClient::StatisticsKeys {

/// The Visual Studio years that have statistics fields of their own.
inline const QStringList VisualStudioYears = {
    Core::Constants::VisualStudioYear2017, Core::Constants::VisualStudioYear2019,
    Core::Constants::VisualStudioYear2022, Core::Constants::VisualStudioYear2026};

/// A field name with a year: prefix, year and suffix run together ("visualStudio2022Integration").
inline QString WithYear(const QString& prefix, const QString& year, const QString& suffix)
{
    // No separator is added and no case is changed, so the suffix has to bring its own capital
    // letter.
    return prefix + year + suffix;
}

/// The run fields a product change resets, in the order they are reset, with their values.
inline QList<QPair<QString, QString>> RunFieldsAfterReset()
{
    // The 18 fixed fields start as "0" where they hold a flag, length, duration or size, and as an
    // empty string where they hold text. The two network fields are the exception and both start
    // as "offline". The list is built anew on each call, so a caller may change its copy freely.
    QList<QPair<QString, QString>> fields = {
        {QStringLiteral("coexistence"), QStringLiteral("0")},
        {QStringLiteral("defaultSelection"), QString()},
        {QStringLiteral("coexistenceUpgrades"), QString()},
        {QStringLiteral("preInstalledProducts"), QString()},
        {QStringLiteral("eulaShown"), QStringLiteral("0")},
        {QStringLiteral("defaultInstallPath"), QStringLiteral("0")},
        {QStringLiteral("installPathLength"), QStringLiteral("0")},
        {QStringLiteral("installPathChanged"), QStringLiteral("0")},
        {QStringLiteral("installPathLocked"), QStringLiteral("0")},
        {QStringLiteral("defaultDownloadPath"), QStringLiteral("0")},
        {QStringLiteral("downloadPathLength"), QStringLiteral("0")},
        {QStringLiteral("networkMode"), QStringLiteral("offline")},
        {QStringLiteral("OnlineFlag"), QStringLiteral("offline")},
        {QStringLiteral("totalInstallDuration"), QStringLiteral("0")},
        {QStringLiteral("downloadDuration"), QStringLiteral("0")},
        {QStringLiteral("completeSessionDuration"), QStringLiteral("0")},
        {QStringLiteral("diskSpace"), QStringLiteral("0")},
        {QStringLiteral("failedOperationReason"), QString()},
    };
    // The year is the outer loop, so the five fields of one year stay together: for 2022 they run
    // from "buildTools2022Integration" to "visualStudio2022Versions". Four years add 20 fields,
    // which makes 38 in all. Only the "visualStudio" prefix has a "States" field.
    for (const QString& year : VisualStudioYears) {
        for (const auto& [prefix, suffix] :
             QList<QPair<QString, QString>>{{QStringLiteral("buildTools"), QStringLiteral("Integration")},
                                            {QStringLiteral("buildTools"), QStringLiteral("Versions")},
                                            {QStringLiteral("visualStudio"), QStringLiteral("Integration")},
                                            {QStringLiteral("visualStudio"), QStringLiteral("States")},
                                            {QStringLiteral("visualStudio"), QStringLiteral("Versions")}}) {
            fields.append({WithYear(prefix, year, suffix), QString()});
        }
    }
    return fields;
}

} // namespace BramoInstaller::InstallClient::StatisticsKeys
