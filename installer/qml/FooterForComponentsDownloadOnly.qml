import QtQuick
import QtQuick.Window
import "Constants"

// Back to the welcome page, or download the chosen components at once: an offline package needs no
// prerequisite check.
FooterBase {
    id: footer

    showLocation: true
    centreLeftItem: back

    function firstItemInFocusChain() { return back }
    function lastItemInFocusChain() { return download.enabled ? download : back }
    function init() {
        if (Window.window && Window.window.keyboardControl && download.enabled)
            download.forceActiveFocus()
    }

    FooterBackButton {
        id: back
        anchors.right: parent.horizontalCenter
        anchors.rightMargin: Sizes.smallMargin
        anchors.verticalCenter: parent.verticalCenter
        KeyNavigation.tab: download
        lockName: "DownloadComponents->back"
        onAccepted: footer.previousPageRequested()
    }
    InstallerTextButton {
        id: download
        objectName: "downloadButton"
        anchors.left: parent.horizontalCenter
        anchors.leftMargin: Sizes.smallMargin
        anchors.verticalCenter: parent.verticalCenter
        text: Texts.download
        icon: "qrc:/img/arrow-right-48x48.png"
        enabled: installerData.ValidComponentsSelection
        callback: function() {
            if (!installerExecutor.AcquireUserActionLock("DownloadComponents->forward"))
                return
            footer.nextPageRequested()
            installerData.StartInstallation()
        }
    }
}
