import QtQuick
import "Constants"

// A round button with an icon: back, next and refresh.
Item {
    id: button

    property url icon
    property bool isSecondaryAction: false
    property var callback: function() {}
    property string accessibleName
    property alias iconItem: image

    signal clicked()

    function click() {
        if (!enabled)
            return
        callback()
        clicked()
    }

    width: Sizes.buttonHeight
    height: Sizes.buttonHeight
    activeFocusOnTab: enabled
    KeyboardWorkMark {
        pressed: mouseArea.pressed
    }

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: click()
    Keys.onReturnPressed: click()
    Keys.onEnterPressed: click()
    Keys.onSpacePressed: click()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: button.isSecondaryAction ? "transparent"
             : !button.enabled ? Colors.primaryButtonDisabled
             : mouseArea.containsMouse ? Colors.primaryButtonHover : Colors.primaryButton
        border.width: 2
        border.color: !button.enabled ? Colors.primaryButtonDisabled
                    : mouseArea.containsMouse ? Colors.primaryButtonHover : Colors.primaryButton
    }

    ScaledImage {
        id: image
        anchors.centerIn: parent
        source: button.icon
    }

    FocusIndicator {
        target: button
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.click()
    }
}
