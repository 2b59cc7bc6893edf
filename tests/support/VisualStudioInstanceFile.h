#pragma once

#include <QString>
#include <QStringList>

namespace BramoInstaller::TestSupport {

/// A Visual Studio instance as its description file tells it.
struct VisualStudioTestInstance
{
    QString instanceId;
    QString installationVersion;
    QString displayName;
    QString installationPath;
    QString productId = QStringLiteral("Microsoft.VisualStudio.Product.Community");
    QString productPath = QStringLiteral("Common7/IDE/devenv");
    bool isComplete = true;
    bool isLaunchable = true;
    quint32 state = 0xFFFFFFFF;
    /// Ids of the installed packages, each with version "1.0".
    QStringList packages;
};

/// Writes the instance's description file "<instanceId>.json" into the instances folder.
void WriteVisualStudioInstance(const QString& instancesFolder, const VisualStudioTestInstance& instance);

} // namespace BramoInstaller::TestSupport
