/*
 * Builds the text of every Visual Studio variable name by joining strings during start-up, in
 * three layers: prefix and year give a version stem, suffixes are short fragments, and stem plus
 * fragments give the full names. Each layer reads the QString objects of the one above it, so the
 * declarations must keep their order; a name moved above its parts would be built from strings not
 * yet constructed. The blocks for the four years hold the same set of names and differ only in the
 * stem. The full names spell exactly the text they hold, which makes a wrong part visible when the
 * two are compared.
 */
#pragma once

// Part of NameConstants.h: the Visual Studio names, composed from the prefix, the years and the suffixes
// declared before them. Include NameConstants.h rather than this file.

#include <QString>
#include <QStringList>

namespace BramoInstaller::Core::Constants {

// Starts every stem below and, without a year, VS_Running_OtherUsers. Changing it changes the text
// of all of them, and any condition or template that spells such a name literally has to change
// too.
inline const QString VisualStudioPrefix = QStringLiteral("VS");
inline const QString VisualStudioYear2017 = QStringLiteral("2017");
inline const QString VisualStudioYear2019 = QStringLiteral("2019");
inline const QString VisualStudioYear2022 = QStringLiteral("2022");
inline const QString VisualStudioYear2026 = QStringLiteral("2026");
// "VS" + "2017" gives "VS2017". The stem serves twice: as the beginning of the year's variable
// names and as an entry of VisualStudioVersionNames.
inline const QString VS2017 = VisualStudioPrefix + VisualStudioYear2017;
inline const QString VS2019 = VisualStudioPrefix + VisualStudioYear2019;
inline const QString VS2022 = VisualStudioPrefix + VisualStudioYear2022;
inline const QString VS2026 = VisualStudioPrefix + VisualStudioYear2026;

// Each suffix brings its own leading underscore and has none at its end, so suffixes can be
// chained after a stem without adding a separator.
inline const QString BuildToolsSuffix = QStringLiteral("_BuildTools");
inline const QString DevenvSuffix = QStringLiteral("_Devenv");
inline const QString InstallDirSuffix = QStringLiteral("_InstallDir");
inline const QString InstalledSuffix = QStringLiteral("_Installed");
inline const QString IsCompleteSuffix = QStringLiteral("_IsComplete");
// Written out in full rather than built on InstalledSuffix, so a change to that suffix does not
// reach this one.
inline const QString InstalledInternalSuffix = QStringLiteral("_InstalledInternal");
// The one fragment here that goes in front of a stem, hence the underscore at its end instead of
// its beginning.
inline const QString NeedPrefix = QStringLiteral("NEED_");
inline const QString IntegrationSuffix = QStringLiteral("_INTEGRATION");
inline const QString RunningSuffix = QStringLiteral("_Running");
// Extends RunningSuffix, which must therefore stand above it: "_Running" + "_CurrentUser" gives
// "_Running_CurrentUser".
inline const QString RunningCurrentUserSuffix = RunningSuffix + QStringLiteral("_CurrentUser");
inline const QString RunningOtherUsersSuffix = RunningSuffix + QStringLiteral("_OtherUsers");
// The "_VC" part belongs to this fragment and to the next, and neither uses InstallDirSuffix or
// InstalledSuffix; renaming those leaves the VC names as they are.
inline const QString VcInstallDirSuffix = QStringLiteral("_VC_InstallDir");
inline const QString VcInstalledSuffix = QStringLiteral("_VC_Installed");

// Two suffixes in a row: "VS2017" + "_BuildTools" + "_InstallDir" gives
// "VS2017_BuildTools_InstallDir". The edition always comes before the property, so the names
// without "_BuildTools" stay distinct from these.
inline const QString VS2017_BuildTools_InstallDir = VS2017 + BuildToolsSuffix + InstallDirSuffix;
inline const QString VS2017_BuildTools_Installed = VS2017 + BuildToolsSuffix + InstalledSuffix;
inline const QString VS2017_BuildTools_VC_InstallDir = VS2017 + BuildToolsSuffix + VcInstallDirSuffix;
inline const QString VS2017_BuildTools_VC_Installed = VS2017 + BuildToolsSuffix + VcInstalledSuffix;
inline const QString VS2017_Devenv = VS2017 + DevenvSuffix;
inline const QString VS2017_InstallDir = VS2017 + InstallDirSuffix;
inline const QString VS2017_Installed = VS2017 + InstalledSuffix;
inline const QString VS2017_IsComplete = VS2017 + IsCompleteSuffix;
inline const QString VS2017_InstalledInternal = VS2017 + InstalledInternalSuffix;
inline const QString VS2017_Running = VS2017 + RunningSuffix;
inline const QString VS2017_Running_CurrentUser = VS2017 + RunningCurrentUserSuffix;
inline const QString VS2017_Running_OtherUsers = VS2017 + RunningOtherUsersSuffix;
inline const QString VS2017_VC_InstallDir = VS2017 + VcInstallDirSuffix;
inline const QString VS2017_VC_Installed = VS2017 + VcInstalledSuffix;
// Wraps the stem on both sides: "NEED_" + "VS2017" + "_INTEGRATION" gives
// "NEED_VS2017_INTEGRATION".
inline const QString NEED_VS2017_INTEGRATION = NeedPrefix + VS2017 + IntegrationSuffix;
inline const QString NEED_VS2017_BuildTools_INTEGRATION =
    NeedPrefix + VS2017 + BuildToolsSuffix + IntegrationSuffix;

// Same names as the 2017 block, on the VS2019 stem. A line copied with the wrong stem still
// compiles and silently yields another year's variable name.
inline const QString VS2019_BuildTools_InstallDir = VS2019 + BuildToolsSuffix + InstallDirSuffix;
inline const QString VS2019_BuildTools_Installed = VS2019 + BuildToolsSuffix + InstalledSuffix;
inline const QString VS2019_BuildTools_VC_InstallDir = VS2019 + BuildToolsSuffix + VcInstallDirSuffix;
inline const QString VS2019_BuildTools_VC_Installed = VS2019 + BuildToolsSuffix + VcInstalledSuffix;
inline const QString VS2019_Devenv = VS2019 + DevenvSuffix;
inline const QString VS2019_InstallDir = VS2019 + InstallDirSuffix;
inline const QString VS2019_Installed = VS2019 + InstalledSuffix;
inline const QString VS2019_IsComplete = VS2019 + IsCompleteSuffix;
inline const QString VS2019_InstalledInternal = VS2019 + InstalledInternalSuffix;
inline const QString VS2019_Running = VS2019 + RunningSuffix;
inline const QString VS2019_Running_CurrentUser = VS2019 + RunningCurrentUserSuffix;
inline const QString VS2019_Running_OtherUsers = VS2019 + RunningOtherUsersSuffix;
inline const QString VS2019_VC_InstallDir = VS2019 + VcInstallDirSuffix;
inline const QString VS2019_VC_Installed = VS2019 + VcInstalledSuffix;
inline const QString NEED_VS2019_INTEGRATION = NeedPrefix + VS2019 + IntegrationSuffix;
inline const QString NEED_VS2019_BuildTools_INTEGRATION =
    NeedPrefix + VS2019 + BuildToolsSuffix + IntegrationSuffix;

inline const QString VS2022_BuildTools_InstallDir = VS2022 + BuildToolsSuffix + InstallDirSuffix;
inline const QString VS2022_BuildTools_Installed = VS2022 + BuildToolsSuffix + InstalledSuffix;
inline const QString VS2022_BuildTools_VC_InstallDir = VS2022 + BuildToolsSuffix + VcInstallDirSuffix;
inline const QString VS2022_BuildTools_VC_Installed = VS2022 + BuildToolsSuffix + VcInstalledSuffix;
inline const QString VS2022_Devenv = VS2022 + DevenvSuffix;
inline const QString VS2022_InstallDir = VS2022 + InstallDirSuffix;
inline const QString VS2022_Installed = VS2022 + InstalledSuffix;
inline const QString VS2022_IsComplete = VS2022 + IsCompleteSuffix;
inline const QString VS2022_InstalledInternal = VS2022 + InstalledInternalSuffix;
inline const QString VS2022_Running = VS2022 + RunningSuffix;
inline const QString VS2022_Running_CurrentUser = VS2022 + RunningCurrentUserSuffix;
inline const QString VS2022_Running_OtherUsers = VS2022 + RunningOtherUsersSuffix;
inline const QString VS2022_VC_InstallDir = VS2022 + VcInstallDirSuffix;
inline const QString VS2022_VC_Installed = VS2022 + VcInstalledSuffix;
inline const QString NEED_VS2022_INTEGRATION = NeedPrefix + VS2022 + IntegrationSuffix;
inline const QString NEED_VS2022_BuildTools_INTEGRATION =
    NeedPrefix + VS2022 + BuildToolsSuffix + IntegrationSuffix;

inline const QString VS2026_BuildTools_InstallDir = VS2026 + BuildToolsSuffix + InstallDirSuffix;
inline const QString VS2026_BuildTools_Installed = VS2026 + BuildToolsSuffix + InstalledSuffix;
inline const QString VS2026_BuildTools_VC_InstallDir = VS2026 + BuildToolsSuffix + VcInstallDirSuffix;
inline const QString VS2026_BuildTools_VC_Installed = VS2026 + BuildToolsSuffix + VcInstalledSuffix;
inline const QString VS2026_Devenv = VS2026 + DevenvSuffix;
inline const QString VS2026_InstallDir = VS2026 + InstallDirSuffix;
inline const QString VS2026_Installed = VS2026 + InstalledSuffix;
inline const QString VS2026_IsComplete = VS2026 + IsCompleteSuffix;
inline const QString VS2026_InstalledInternal = VS2026 + InstalledInternalSuffix;
inline const QString VS2026_Running = VS2026 + RunningSuffix;
inline const QString VS2026_Running_CurrentUser = VS2026 + RunningCurrentUserSuffix;
inline const QString VS2026_Running_OtherUsers = VS2026 + RunningOtherUsersSuffix;
inline const QString VS2026_VC_InstallDir = VS2026 + VcInstallDirSuffix;
inline const QString VS2026_VC_Installed = VS2026 + VcInstalledSuffix;
inline const QString NEED_VS2026_INTEGRATION = NeedPrefix + VS2026 + IntegrationSuffix;
inline const QString NEED_VS2026_BuildTools_INTEGRATION =
    NeedPrefix + VS2026 + BuildToolsSuffix + IntegrationSuffix;

// Carries no year: "VS" + "_Running_OtherUsers" gives "VS_Running_OtherUsers", a variable separate
// from the four yearly ones. A further year needs its year constant, its stem, a block like those
// above and an entry at the end of the list below.
inline const QString VS_Running_OtherUsers = VisualStudioPrefix + RunningOtherUsersSuffix;

/// The supported Visual Studio versions, oldest first.
inline const QStringList VisualStudioVersionNames = {VS2017, VS2019, VS2022, VS2026};

} // namespace BramoInstaller::Core::Constants
