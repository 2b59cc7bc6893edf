import QtQuick
import "Constants"

// Asks before a product action that cannot be taken back (remove, repair).
PopupBase {
    id: popup

    property string header
    property string details
    property string confirmText
    property bool isRemoval: false
    property var confirmCallback: function() {}

    // The focus starts on the answer that loses nothing, so that Enter never removes by accident.
    onOpened: {
        if (isRemoval)
            cancel.forceActiveFocus()
        else if (keyboardControl)
            confirm.forceActiveFocus()
    }

    PopupText {
        text: popup.header
        font.pointSize: Math.max(1, Sizes.font.l)
        font.bold: true
        color: Colors.classicBlue
    }
    PopupText {
        visible: popup.details !== ""
        text: popup.details
    }

    buttons: [
        InstallerTextButton {
            id: cancel
            objectName: "actionCancelButton"
            text: Texts.cancelButton
            isSecondaryAction: !popup.isRemoval
            callback: function() { popup.close() }
        },
        InstallerTextButton {
            id: confirm
            objectName: "actionConfirmButton"
            text: popup.confirmText
            isSecondaryAction: popup.isRemoval
            callback: function() {
                popup.confirmCallback()
                popup.close()
            }
        }
    ]
}
