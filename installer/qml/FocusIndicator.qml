import QtQuick
import "Constants"

// A frame just outside its parent while the target has the active focus.
Rectangle {
    property Item target: parent

    anchors.fill: parent
    anchors.margins: -Sizes.focusIndicatorPadding
    color: "transparent"
    border.width: 1
    border.color: Colors.border
    visible: target !== null && target.activeFocus
}
