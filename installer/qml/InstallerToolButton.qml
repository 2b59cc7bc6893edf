import QtQuick
import "Constants"

// A square button with an icon (the window buttons, the close crosses of the popups).
Item {
    id: button

    property url icon
    property var callback: function() {}
    property string accessibleName
    // True while a click of the mouse runs the callback, for owners that react to the mouse differently.
    property bool clickingWithMouse: false

    signal clicked()

    function click() {
        if (!enabled)
            return
        callback()
        clicked()
    }

    width: Sizes.toolButtonWidth
    height: Sizes.toolButtonHeight
    activeFocusOnTab: enabled

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: click()
    Keys.onReturnPressed: click()
    Keys.onEnterPressed: click()
    Keys.onSpacePressed: click()

    Rectangle {
        anchors.fill: parent
        color: mouseArea.containsMouse && button.enabled ? Colors.toolButtonHover : "transparent"
        border.width: mouseArea.containsMouse && button.enabled ? 1 : 0
        border.color: Colors.border
    }

    ScaledImage {
        anchors.centerIn: parent
        source: button.icon
        opacity: button.enabled ? 1.0 : 0.4
    }

    FocusIndicator {
        target: button
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            button.clickingWithMouse = true
            button.click()
            button.clickingWithMouse = false
        }
    }
}
