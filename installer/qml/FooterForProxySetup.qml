import QtQuick
import QtQuick.Window
import "Constants"

// Give up, which rolls the run back, or try the chosen proxy.
FooterBase {
    id: footer

    rightmostItem: quit

    function firstItemInFocusChain() { return refresh }
    function lastItemInFocusChain() { return quit }
    function init() {
        if (Window.window && Window.window.keyboardControl)
            refresh.forceActiveFocus()
    }

    Connections {
        target: installerData
        function onConnectionOk() { refresh.stop() }
        function onConnectionFailed() { refresh.stop() }
    }

    RefreshButton {
        id: refresh
        objectName: "refreshButton"
        anchors.centerIn: parent
        KeyNavigation.tab: quit
        callback: function() {
            if (!installerExecutor.AcquireUserActionLock("Proxy->retry"))
                return
            start()
            installerData.SetProxyFromUI()
            installerData.CheckInternetConnection()
        }
    }

    InstallerTextButton {
        id: quit
        objectName: "quitButton"
        anchors.right: parent.right
        anchors.rightMargin: Sizes.largeMargin
        anchors.verticalCenter: parent.verticalCenter
        text: Texts.quitButton
        accessibleName: AccessibleNames.quitButton
        callback: function() {
            if (!installerExecutor.AcquireUserActionLock("Proxy->quit"))
                return
            // Before the product could be loaded there is neither a step to go back to nor a run to roll
            // back.
            if (Window.window && Window.window.productPending) {
                footer.quitRequested(true)
                return
            }
            footer.currentPageRequested()
            installerData.StartRollback()
        }
    }
}
