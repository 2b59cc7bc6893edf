import QtQuick
import "Constants"

// While an update of an installed product downloads: cancel stops the download and goes back.
FooterBase {
    id: footer

    rightmostItem: cancel

    function firstItemInFocusChain() { return cancel }
    function lastItemInFocusChain() { return cancel }

    InstallerTextButton {
        id: cancel
        objectName: "cancelButton"
        anchors.right: parent.right
        anchors.rightMargin: Sizes.largeMargin
        anchors.verticalCenter: parent.verticalCenter
        text: Texts.cancelButton
        isSecondaryAction: true
        callback: function() {
            if (!installerExecutor.AcquireUserActionLock("ProductUpdate->cancel"))
                return
            installerData.CancelDownloadProductUpdate()
            footer.previousPageRequested()
        }
    }
}
