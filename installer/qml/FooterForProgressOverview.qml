import QtQuick
import "Constants"

// The only way out of a running action: cancel, which asks first and rolls back.
FooterBase {
    id: footer

    rightmostItem: cancel

    function firstItemInFocusChain() { return cancel.visible && cancel.enabled ? cancel : null }
    function lastItemInFocusChain() { return firstItemInFocusChain() }

    InstallerTextButton {
        id: cancel
        objectName: "cancelButton"
        anchors.right: parent.right
        anchors.rightMargin: Sizes.largeMargin
        anchors.verticalCenter: parent.verticalCenter
        text: Texts.cancelButton
        isSecondaryAction: true
        // Nothing is left to cancel once the run is over.
        visible: installerData.RunProgress.ended !== true
        enabled: installerData.RollbackAvailable
        callback: function() { footer.quitRequested(false) }
    }
}
