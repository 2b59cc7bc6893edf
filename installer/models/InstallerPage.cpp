/*
 * Turns a page value into its enumerator name through Qt's meta-object data, with a range check
 * that also shuts out the count enumerator.
 */
#include "installer/models/InstallerPage.h"

#include <QMetaEnum>

namespace BramoInstaller::InstallClient::UI {

QString PageName(InstallerPage page)
{
    if (page < InstallerPage::Undefined || page >= InstallerPage::_InstallerPageCount_) {
        return QString();
    }
    return QString::fromLatin1(QMetaEnum::fromType<InstallerPage>().valueToKey(static_cast<int>(page)));
}

} // namespace BramoInstaller::InstallClient::UI
