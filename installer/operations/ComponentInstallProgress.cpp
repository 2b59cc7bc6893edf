#include "installer/operations/ComponentInstallProgress.h"

namespace BramoInstaller::InstallClient {

ComponentInstallProgress::ComponentInstallProgress(const QString& action, const QString& componentName,
                                                   int index, int count)
    : InstallProgressBase(action), componentName(componentName), index(index), count(count)
{
}

QString ComponentInstallProgress::GetText() const
{
    return QStringLiteral("%1 %2 of %3: %4")
        .arg(InstallProgressBase::GetText(), QString::number(index), QString::number(count), componentName);
}

} // namespace BramoInstaller::InstallClient
