import QtQuick
import QtQuick.Window
import Bramo.InstallerEnums 1.0
import "Constants"

// The first page of a new installation: what comes, the licence and the three ways on.
ContentBase {
    id: page

    function firstItemInFocusChain() { return modes.licenceBox }
    function lastItemInFocusChain() {
        return modes.downloadOnlyLink.visible ? modes.downloadOnlyLink : modes.customizeButton
    }
    function init() {
        if (Window.window && Window.window.keyboardControl)
            modes.licenceBox.forceActiveFocus()
    }

    Summary {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: modes.top
        anchors.bottomMargin: Sizes.smallMargin
    }

    InstallationModeSelection {
        id: modes
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottomRow.top
        anchors.bottomMargin: Sizes.minimumMargin

        onEulaRequested: page.actionRequested("show EULA", null)
        onRecommendedInstallationRequested: {
            installerData.CurrentMode = InstallMode.Install
            installerData.ConfigurePageSequenceFromWelcome(InstallMode.Install, false)
            if (installerData.IsUlvenorPageSkipped() && !installerData.IsIDEIntegrationAvailable())
                installerData.CheckPrerequisites()
            else
                installerData.CheckPrerequisitesAfterComponentSelection()
        }
        onCustomInstallationRequested: {
            installerData.CurrentMode = InstallMode.Install
            installerData.ConfigurePageSequenceFromWelcome(InstallMode.Install, true)
            page.nextPageRequested()
        }
        onDownloadOnlyRequested: {
            installerData.CurrentMode = InstallMode.Download
            installerData.ConfigurePageSequenceFromWelcome(InstallMode.Download, true)
            page.nextPageRequested()
        }
    }

    Item {
        id: bottomRow
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.max(otherBrands.implicitHeight, version.implicitHeight)
        Text {
            id: otherBrands
            anchors.left: parent.left
            anchors.right: version.left
            anchors.verticalCenter: parent.verticalCenter
            visible: installerData.GetIDEIntegrationList().length > 0
            text: Texts.otherBrands
            wrapMode: Text.WordWrap
            font.family: Fonts.clear
            font.pointSize: Math.max(1, Sizes.font.xs)
            color: Colors.subtext
        }
        InstallerVersion {
            id: version
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            availableWidth: bottomRow.width / 3
        }
    }
}
