import QtQuick
import QtQuick.Controls
import "Constants"

// Asks for a text (a folder, a file name); the caller sets the texts, the value and the button's work.
PopupBase {
    id: popup

    property string header
    property string text
    property string buttonText
    property alias value: input.text
    property var callback: function() {}

    onOpened: input.forceActiveFocus()

    Item {
        width: parent.width
        height: Math.max(title.implicitHeight, closeButton.height)
        PopupText {
            id: title
            width: parent.width - closeButton.width
            text: popup.header
            font.pointSize: Math.max(1, Sizes.font.l)
            font.bold: true
            color: Colors.confirmationText
        }
        InstallerToolButton {
            id: closeButton
            anchors.right: parent.right
            icon: "qrc:/img/cross-32x32.png"
            accessibleName: AccessibleNames.closeChangeDir
            callback: function() { popup.close() }
        }
    }
    PopupText {
        text: popup.text
    }
    TextField {
        id: input
        width: parent.width
        font.family: Fonts.clear
        font.pointSize: Math.max(1, Sizes.font.m)
        selectByMouse: true
        Accessible.name: popup.text
        onAccepted: popup.callback()
    }

    buttons: [
        InstallerTextButton {
            text: popup.buttonText
            callback: function() { popup.callback() }
        }
    ]
}
