#pragma once

#include "core/utils/VisualStudioInstance.h"
#include "core/version/Version.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace BramoInstaller::PackageManager::IDEIntegration::VisualStudio {

/// The edition the VSIX installer names an instance by: "Enterprise", "Pro", "Community", or empty.
QString GetEdition(const QString& productId);

/// The Visual Studio year (2017, 2019, 2022, 2026) of an installation version; nothing for another major.
std::optional<Core::Version> GetYear(const QString& installationVersion);

/// Whether an action for the listed Visual Studio years applies to an instance of the year.
bool ServesYear(const QList<Core::Version>& vsVersions, const Core::Version& year);

/// The VSIX installer that serves the instance: the shared one when given, else the instance's own.
QString InstallerFor(const Core::Utils::VisualStudioInstance& instance, const QString& sharedInstaller);

/// The arguments that make one VSIX installer call target the instance, before the files or ids.
QStringList InstanceArguments(const Core::Utils::VisualStudioInstance& instance, const QString& edition);

} // namespace BramoInstaller::PackageManager::IDEIntegration::VisualStudio
