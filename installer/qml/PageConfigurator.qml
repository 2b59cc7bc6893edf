pragma Singleton
import QtQuick
import Bramo.InstallerEnums 1.0
import "Constants"

// The page table: for each wizard page its content and footer files and the name of its step.
QtObject {
    readonly property var pages: ({
        [InstallerPage.Welcome]: entry("welcome", "WelcomePage.qml", "", Texts.stepWelcome),
        [InstallerPage.Components]: entry("selectComponentsForInstallation", "CustomizeComponents.qml",
                                          "FooterForComponentsSelection.qml", Texts.stepSelectComponents),
        [InstallerPage.ComponentsForDownloadOnly]: entry("selectComponentsForDownloadOnly",
                                                         "CustomizeComponents.qml",
                                                         "FooterForComponentsDownloadOnly.qml",
                                                         Texts.stepSelectComponents),
        [InstallerPage.IdeIntegration]: entry("ideIntegration", "CustomizeIDEIntegration.qml",
                                              "FooterForIDEIntegration.qml", Texts.stepIntegrateIDE),
        [InstallerPage.BramoUlvenor]: entry("ulvenor", "Ulvenor.qml", "FooterForUlvenor.qml", Texts.stepUlvenor),
        [InstallerPage.Install]: entry("install", "ProgressOverview.qml", "FooterForProgressOverview.qml",
                                       Texts.stepInstall),
        [InstallerPage.Remove]: entry("remove", "ProgressOverview.qml", "FooterForProgressOverview.qml",
                                      Texts.stepRemove),
        [InstallerPage.Modify]: entry("modify", "ProgressOverview.qml", "FooterForProgressOverview.qml",
                                      Texts.stepModify),
        [InstallerPage.Repair]: entry("repair", "ProgressOverview.qml", "FooterForProgressOverview.qml",
                                      Texts.stepRepair),
        [InstallerPage.Download]: entry("download", "ProgressOverview.qml", "FooterForProgressOverview.qml",
                                        Texts.stepDownload),
        [InstallerPage.ProductUpdate]: entry("productUpdateProgress", "ProgressOverview.qml",
                                             "FooterForProductUpdate.qml", Texts.stepUpdate),
        [InstallerPage.Dashboard]: entry("productsOverview", "ProductsOverview.qml", "", Texts.installedProducts),
        [InstallerPage.InstallationFail]: entry("installationFail", "InstallationFail.qml",
                                                "FooterForInstallationFail.qml", ""),
        [InstallerPage.Prerequisites]: entry("prerequisites", "PrerequisitesErrorPage.qml",
                                             "FooterForPrerequisites.qml", ""),
        [InstallerPage.PrerequisitesAfterLoading]: entry("prerequisitesAfterLoading",
                                                         "PrerequisitesErrorPageAfterLoading.qml",
                                                         "FooterForPrerequisitesAfterLoading.qml", ""),
        [InstallerPage.Proxy]: entry("proxySetup", "ProxySetup.qml", "FooterForProxySetup.qml", "")
    })

    function entry(name, content, footer, stepName) {
        return {
            "name": name,
            "content": "qrc:/qml/" + content,
            "footer": footer === "" ? "" : "qrc:/qml/" + footer,
            "stepName": stepName
        }
    }

    // The entry of an InstallerPage value; undefined for Undefined and for values outside the table.
    function getConfiguration(page) {
        return pages[page]
    }
}
