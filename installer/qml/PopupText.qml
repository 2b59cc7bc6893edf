import QtQuick
import "Constants"

// The wrapped text of a popup.
Text {
    width: parent ? parent.width : implicitWidth
    wrapMode: Text.WordWrap
    font.family: Fonts.clear
    font.pointSize: Math.max(1, Sizes.font.m)
    color: Colors.text
}
