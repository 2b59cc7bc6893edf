import QtQuick
import "Constants"

// A radio button with its label; a click on either chooses it.
Row {
    id: choice

    property alias box: radio
    property string text
    property bool checked: false

    signal chosen()

    spacing: Sizes.minimumMargin

    InstallerCheckBox {
        id: radio
        radioButtonStyle: true
        checked: choice.checked
        accessibleName: choice.text
        onClicked: choice.chosen()
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: choice.text
        font.family: Fonts.clear
        font.pointSize: Math.max(1, Sizes.font.m)
        color: Colors.text
        Accessible.ignored: true
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: choice.chosen()
        }
    }
}
