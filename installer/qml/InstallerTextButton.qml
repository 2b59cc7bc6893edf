import QtQuick
import "Constants"

// The wizard's text button: primary (filled, white text) or secondary (isSecondaryAction: blue frame and
// text), with an optional icon at the right and an optional drop-down caret.
Item {
    id: button

    property string text
    property bool isSecondaryAction: false
    property url icon
    property bool dropDown: false
    property bool popupOpen: false
    property var callback: function() {}
    property string accessibleName: text

    signal clicked()

    function click() {
        if (!enabled)
            return
        callback()
        clicked()
    }

    readonly property color foreground: !isSecondaryAction ? Colors.primaryButtonText
                                      : !enabled ? Colors.secondaryButtonTextDisabled
                                      : mouseArea.containsMouse ? Colors.secondaryButtonTextHover
                                      : Colors.secondaryButtonText

    implicitWidth: Math.max(Sizes.buttonDefaultMinWidth, row.implicitWidth + 2 * Sizes.smallMargin)
    implicitHeight: Sizes.buttonHeight
    width: implicitWidth
    height: implicitHeight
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
        radius: Sizes.elementRadius
        color: button.isSecondaryAction ? "transparent"
             : !button.enabled ? Colors.primaryButtonDisabled
             : mouseArea.containsMouse ? Colors.primaryButtonHover : Colors.primaryButton
        border.width: button.isSecondaryAction ? 1 : 0
        border.color: !button.enabled ? Colors.secondaryButtonBorderDisabled
                    : mouseArea.containsMouse ? Colors.secondaryButtonBorderHover : Colors.secondaryButtonBorder
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Sizes.minimumMargin

        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            font.family: Fonts.clear
            font.pointSize: Math.max(1, Sizes.font.s)
            font.bold: true
            color: button.foreground
            Accessible.ignored: true
        }

        ScaledImage {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.icon.toString() !== ""
            source: button.icon
        }

        ScaledImage {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.dropDown
            source: !button.dropDown ? ""
                  : button.isSecondaryAction ? (button.popupOpen ? "qrc:/img/caret-up-32x32.png"
                                                                 : "qrc:/img/caret-down-32x32.png")
                  : (button.popupOpen ? "qrc:/img/caret-up-white-32x32.png" : "qrc:/img/caret-down-white-32x32.png")
        }
    }

    ButtonFocusIndicator {
        target: button
        anchors.margins: Sizes.focusIndicatorPadding
        border.color: button.isSecondaryAction ? Colors.border : Colors.primaryButtonText
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.click()
    }
}
