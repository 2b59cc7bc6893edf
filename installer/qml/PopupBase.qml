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
    readonly property var window: parent ? parent.Window.window : null
    property bool keyboardControl: window !== null && window.keyboardControl === true
    // The width the popup takes when the window has room for it; texts wrap inside.
    property real preferredWidth: 560 * Sizes.scale
    // Windows puts the confirming button first.
    property bool buttonsReversed: Qt.platform.os === "windows"

    modal: true
    // Keys go to the popup, not to the page behind it.
    focus: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(Math.max(preferredWidth, buttonRow.implicitWidth + 2 * Sizes.smallMargin),
                    (Overlay.overlay ? Overlay.overlay.width : 0) - 2 * Sizes.largeMargin)
    padding: 0
    closePolicy: Popup.CloseOnEscape

    background: Rectangle {
        color: Colors.body
        border.width: 1
        border.color: Colors.popupBorder
    }

    contentItem: Column {
        width: popup.width
        // Keeps the frame's bottom line clear of the button strip.
        bottomPadding: 1
        Column {
            id: body
            width: popup.width - 2 * Sizes.smallMargin
            x: Sizes.smallMargin
            topPadding: Sizes.smallMargin
            bottomPadding: Sizes.smallMargin
            spacing: Sizes.minimumMargin
        }
        Rectangle {
            width: popup.width - 2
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
