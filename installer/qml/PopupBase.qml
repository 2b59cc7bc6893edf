import QtQuick
import QtQuick.Controls
import QtQuick.Window
import "Constants"

// The frame of the main window's popups: modal, centred, at most as wide as the window less its margins,
// in a blue frame, with a strip of buttons at the bottom.
Popup {
    id: popup

    default property alias content: body.data
    property alias buttons: buttonRow.data
    property bool keyboardControl: Window.window && Window.window.keyboardControl === true
    // Windows puts the confirming button first.
    property bool buttonsReversed: Qt.platform.os === "windows"

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(implicitWidth, (Window.window ? Window.window.width : 0) - 2 * Sizes.largeMargin)
    implicitWidth: Math.max(body.implicitWidth, buttonRow.implicitWidth) + 2 * Sizes.smallMargin
    padding: 0
    closePolicy: Popup.CloseOnEscape

    background: Rectangle {
        color: Colors.body
        border.width: 1
        border.color: Colors.popupBorder
    }

    contentItem: Column {
        Column {
            id: body
            width: parent.width - 2 * Sizes.smallMargin
            x: Sizes.smallMargin
            topPadding: Sizes.smallMargin
            bottomPadding: Sizes.smallMargin
            spacing: Sizes.minimumMargin
        }
        Rectangle {
            width: parent.width - 2
            x: 1
            height: buttonRow.height + 2 * Sizes.minimumMargin
            color: Colors.header
            visible: buttonRow.children.length > 0
            Row {
                id: buttonRow
                anchors.right: parent.right
                anchors.rightMargin: Sizes.smallMargin
                anchors.verticalCenter: parent.verticalCenter
                spacing: Sizes.minimumMargin
                layoutDirection: popup.buttonsReversed ? Qt.RightToLeft : Qt.LeftToRight
            }
        }
    }
}
