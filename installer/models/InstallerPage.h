#pragma once

#include <QObject>
#include <QString>

// The wizard's pages and the states a step of the page sequence can be in; the QML pages compare against
// these numbers, so they never change.
namespace BramoInstaller {
namespace InstallClient {
namespace UI {
Q_NAMESPACE

enum class InstallerPage : int
{
    Undefined = 0,
    Welcome = 1,
    Components = 2,
    ComponentsForDownloadOnly = 3,
    IdeIntegration = 4,
    BramoUlvenor = 5, // usage-data consent
    Install = 6,
    Remove = 7,
    Modify = 8,
    Repair = 9,
    Download = 10,
    Dashboard = 11,
    InstallationFail = 12,
    Prerequisites = 13,
    PrerequisitesAfterLoading = 14,
    Proxy = 15,
    ProductUpdate = 16,
    _InstallerPageCount_ = 17,
};
Q_ENUM_NS(InstallerPage)

enum class PageState : int
{
    None = 0,
    Invisible = 1,
    Disabled = 2,
    Normal = 3,
};
Q_ENUM_NS(PageState)

/// The page's enumerator name, for log lines; empty outside the seventeen pages.
QString PageName(InstallerPage page);

} // namespace UI
} // namespace InstallClient
} // namespace BramoInstaller
