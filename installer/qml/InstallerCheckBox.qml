import QtQuick
import "Constants"

// A check box or (radioButtonStyle) a radio button. It does not change checked itself: a click, Space,
// Enter or Return emits clicked() and then deselectionInitiated() or selectionInitiated(), and the owner
// decides. rootDisabled shows the alert triangle and ignores the user.
Item {
    id: box

    property bool checked: false
    property bool disabled: false
    property bool rootDisabled: false
    property bool radioButtonStyle: false
    property string accessibleName

    signal clicked()
    signal selectionInitiated()
    signal deselectionInitiated()

    function toggle() {
        if (rootDisabled || disabled)
            return
        clicked()
        if (checked)
            deselectionInitiated()
        else
            selectionInitiated()
    }

    readonly property string shape: radioButtonStyle ? "radio-button" : "checkbox"
    readonly property string state_: (checked ? "selected" : "empty") + (disabled ? "-disabled" : "")

    width: image.width
    height: image.height
    activeFocusOnTab: !rootDisabled
    KeyboardWorkMark {
        pressed: mouseArea.pressed
    }

    Accessible.role: radioButtonStyle ? Accessible.RadioButton : Accessible.CheckBox
    Accessible.name: accessibleName
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onPressAction: toggle()
    Accessible.onToggleAction: toggle()
    Keys.onReturnPressed: toggle()
    Keys.onEnterPressed: toggle()
    Keys.onSpacePressed: toggle()

    ScaledImage {
        id: image
        source: box.rootDisabled ? "qrc:/img/alert-triangle-48x48.png"
                                 : "qrc:/img/" + box.shape + "-" + box.state_ + "-48x48.png"
    }

    FocusIndicator {
        target: box
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        enabled: !box.rootDisabled
        cursorShape: Qt.PointingHandCursor
        onClicked: box.toggle()
    }
}
