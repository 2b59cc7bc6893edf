import QtQuick
import QtQuick.Controls
import "Constants"

// A warning with a selectable body, optionally copied to the clipboard.
PopupBase {
    id: popup

    property string header
    property string body
    property bool canCopyValue: false

    onOpened: {
        if (keyboardControl)
            closeButton.forceActiveFocus()
    }

    PopupText {
        text: popup.header
        font.pointSize: Math.max(1, Sizes.font.l)
        font.bold: true
        color: Colors.confirmationText
    }
    Row {
        width: parent.width
        spacing: Sizes.minimumMargin
        ScaledImage {
            id: alert
            source: "qrc:/img/alert-triangle-48x48.png"
        }
        TextEdit {
            width: parent.width - alert.width - parent.spacing
            text: popup.body
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.WrapAnywhere
            font.family: Fonts.clear
            font.pointSize: Math.max(1, Sizes.font.m)
            color: Colors.text
            Keys.onReturnPressed: if (!popup.canCopyValue) popup.close()
            Keys.onEnterPressed: if (!popup.canCopyValue) popup.close()
            Keys.onSpacePressed: if (!popup.canCopyValue) popup.close()
        }
    }

    buttons: [
        InstallerTextButton {
            visible: popup.canCopyValue
            text: Texts.copy
            isSecondaryAction: true
            callback: function() { installerData.CopyToClipboard(popup.body) }
        },
        InstallerTextButton {
            id: closeButton
            text: Texts.close
            callback: function() { popup.close() }
        }
    ]
}
