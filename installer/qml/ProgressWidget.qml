import QtQuick
import "Constants"

// A left text (elided) and a right text above a progress bar.
Item {
    id: widget

    property string leftText
    property string rightText
    property real progressPercentage: 0

    implicitHeight: texts.height + Sizes.minimumMargin + bar.height

    Item {
        id: texts
        width: parent.width
        height: Math.max(left.implicitHeight, right.implicitHeight)

        Text {
            id: left
            anchors.left: parent.left
            anchors.right: right.left
            anchors.rightMargin: Sizes.minimumMargin
            text: widget.leftText
            elide: Text.ElideRight
            font.family: Fonts.clear
            font.pointSize: Math.max(1, Sizes.font.s)
            color: Colors.text
        }
        Text {
            id: right
            anchors.right: parent.right
            text: widget.rightText
            font.family: Fonts.clear
            font.pointSize: Math.max(1, Sizes.font.s)
            color: Colors.text
        }
    }

    Rectangle {
        id: bar
        anchors.top: texts.bottom
        anchors.topMargin: Sizes.minimumMargin
        width: parent.width
        height: Sizes.progressBarWidth
        color: Colors.header

        Rectangle {
            width: parent.width * Math.max(0, Math.min(100, widget.progressPercentage)) / 100
            height: parent.height
            color: Colors.progress
        }
    }
}
