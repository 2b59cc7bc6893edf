import QtQuick
import QtQuick.Window
import Bramo.InstallerEnums 1.0
import "Constants"

// Back, or install once a consent choice is made.
FooterBase {
    id: footer

    showLocation: true
    centreLeftItem: back
    readonly property int status: installerData.UlvenorConsentStatus

    function firstItemInFocusChain() { return locationFocusItem() || back }
    function lastItemInFocusChain() { return install.enabled ? install : back }

    onStatusChanged: {
        if (status !== UlvenorConsentStatus.Unknown && Window.window && Window.window.keyboardControl)
            install.forceActiveFocus()
    }

    FooterBackButton {
        id: back
        anchors.right: parent.horizontalCenter
        anchors.rightMargin: Sizes.smallMargin
        anchors.verticalCenter: parent.verticalCenter
        // A closed Install is passed by; Tab then goes on round the window.
        KeyNavigation.tab: install.enabled ? install : null
        lockName: "Ulvenor->back"
        onAccepted: footer.previousPageRequested()
    }
    InstallerTextButton {
        id: install
        objectName: "installButton"
        anchors.left: parent.horizontalCenter
        anchors.leftMargin: Sizes.smallMargin
        anchors.verticalCenter: parent.verticalCenter
        text: Texts.installButton
        icon: "qrc:/img/arrow-right-48x48.png"
        accessibleName: AccessibleNames.installButton
        enabled: footer.status !== UlvenorConsentStatus.Unknown
        callback: function() {
            if (installerExecutor.AcquireUserActionLock("Ulvenor->forward"))
                installerData.CheckPrerequisitesBeforeInstall()
        }
    }
}
