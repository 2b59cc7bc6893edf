#include "installer/frontend/UtilitiesHelper.h"

#include <QFileInfo>

namespace BramoInstaller::InstallClient::UI {

QString UtilitiesHelper::GetPath(const QString& filePath) const
{
    return QFileInfo(filePath).path();
}

} // namespace BramoInstaller::InstallClient::UI
