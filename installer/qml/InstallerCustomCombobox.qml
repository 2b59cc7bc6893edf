import QtQuick
import QtQuick.Controls
import QtQuick.Window
import "Constants"

// A selector: shows the chosen entry (or a fixed header) with a caret, or, as dropDownButton, a text
// button; opens a list below it (above when actionsPopupUp and there is no room below) as wide as its
// widest entry, never past the window's edge. Tab and Shift+Tab, or the arrows, move the highlight round
// while open; Space, Enter or Return open the list or choose; Escape, a click outside or losing the focus
// close it. Choosing emits activated(index).
FocusScope {
    id: combo

    property var model: []
    property int currentIndex: 0
    // Shown instead of the chosen entry when not empty.
    property string header
    property bool dropDownButton: false
    property bool isSecondaryAction: false
    property bool actionsPopupUp: false
    property string accessibleName: header
    property int highlighted: -1
    readonly property bool opened: list.opened
    readonly property int count: model ? (model.length !== undefined ? model.length : model.count) : 0

    signal activated(int index)

    onCountChanged: list.measure()
    Component.onCompleted: list.measure()

    function entryText(index) {
        if (!model || index < 0 || index >= count)
            return ""
        const entry = model.length !== undefined ? model[index] : model.get(index)
        return typeof entry === "string" ? entry : entry.text
    }
    function open() {
        highlighted = Math.max(0, currentIndex)
        list.open()
    }
    function choose(index) {
        list.close()
        activated(index)
    }
    function toggleOrChoose() {
        if (list.opened)
            choose(highlighted)
        else
            open()
    }

    implicitWidth: dropDownButton ? button.implicitWidth : Math.max(selector.implicitWidth, Sizes.buttonDefaultMinWidth)
    implicitHeight: Sizes.buttonHeight
    activeFocusOnTab: true
    // Reached by the keyboard, as the buttons do, the window goes over to keyboard control; a click
    // takes the focus without that.
    property bool focusByMouse: false
    function takeFocusByMouse() {
        focusByMouse = true
        forceActiveFocus()
        focusByMouse = false
    }
    onActiveFocusChanged: {
        if (!activeFocus)
            list.close()
        else if (!focusByMouse && Window.window && Window.window.keyboardControl !== undefined)
            Window.window.keyboardControl = true
    }

    Accessible.role: Accessible.ComboBox
    Accessible.name: accessibleName
    Accessible.onPressAction: toggleOrChoose()
    Keys.onReturnPressed: toggleOrChoose()
    Keys.onEnterPressed: toggleOrChoose()
    Keys.onSpacePressed: toggleOrChoose()
    Keys.onEscapePressed: function(event) {
        event.accepted = list.opened
        list.close()
    }
    Keys.onTabPressed: function(event) {
        event.accepted = list.opened
        if (list.opened)
            highlighted = (highlighted + 1) % count
    }
    Keys.onBacktabPressed: function(event) {
        event.accepted = list.opened
        if (list.opened)
            highlighted = (highlighted + count - 1) % count
    }
    // The arrows walk the open list as Tab does, and open a closed one, as a menu's do.
    Keys.onDownPressed: {
        if (list.opened)
            highlighted = (highlighted + 1) % count
        else
            open()
    }
    Keys.onUpPressed: {
        if (list.opened)
            highlighted = (highlighted + count - 1) % count
        else
            open()
    }

    InstallerTextButton {
        id: button
        visible: combo.dropDownButton
        anchors.fill: parent
        text: combo.header
        dropDown: true
        popupOpen: list.opened
        isSecondaryAction: combo.isSecondaryAction
        activeFocusOnTab: false
        callback: function() { combo.takeFocusByMouse(); combo.toggleOrChoose() }
    }

    Rectangle {
        id: selector
        visible: !combo.dropDownButton
        anchors.fill: parent
        implicitWidth: selectorText.implicitWidth + caret.width + 3 * Sizes.minimumMargin
        color: Colors.body
        border.width: 1
        border.color: combo.activeFocus ? Colors.border : Colors.borderDisabled

        Text {
            id: selectorText
            anchors.left: parent.left
            anchors.leftMargin: Sizes.minimumMargin
            anchors.right: caret.left
            anchors.verticalCenter: parent.verticalCenter
            text: combo.header !== "" ? combo.header : combo.entryText(combo.currentIndex)
            elide: Text.ElideRight
            font.family: Fonts.clear
            font.pointSize: Math.max(1, Sizes.font.s)
            color: Colors.text
        }
        ScaledImage {
            id: caret
            anchors.right: parent.right
            anchors.rightMargin: Sizes.minimumMargin
            anchors.verticalCenter: parent.verticalCenter
            source: list.opened ? "qrc:/img/caret-up-32x32.png" : "qrc:/img/caret-down-32x32.png"
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: { combo.takeFocusByMouse(); combo.toggleOrChoose() }
        }
    }

    TextMetrics {
        id: metrics
        font.family: Fonts.clear
        font.pointSize: Math.max(1, Sizes.font.s)
    }

    Popup {
        id: list
        // Measured when the entries change, not in a binding: measuring writes the metrics' text.
        property real widest: 0
        function measure() {
            let widest = 0
            for (let i = 0; i < combo.count; ++i) {
                metrics.text = combo.entryText(i)
                widest = Math.max(widest, metrics.advanceWidth)
            }
            list.widest = widest + 2 * Sizes.minimumMargin
        }
        readonly property real below: combo.mapToItem(null, 0, combo.height).y
        readonly property bool upwards: combo.actionsPopupUp && combo.Window.window
                                        && below + implicitHeight > combo.Window.window.height

        y: upwards ? -implicitHeight : combo.height
        width: Math.max(combo.width, widest)
        // A list wider than the room right of the selector moves left, so it stays inside the window and
        // clear of its frame.
        margins: Sizes.minimumMargin
        padding: 1
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        background: Rectangle {
            color: Colors.body
            border.width: 1
            border.color: Colors.border
        }
        contentItem: Column {
            Repeater {
                model: combo.count
                delegate: Rectangle {
                    required property int index
                    width: list.width - 2
                    height: Sizes.buttonHeight
                    color: index === combo.highlighted || entryMouse.containsMouse ? Colors.border : Colors.body
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        x: Sizes.minimumMargin
                        text: combo.entryText(parent.index)
                        font.family: Fonts.clear
                        font.pointSize: Math.max(1, Sizes.font.s)
                        color: parent.index === combo.highlighted || entryMouse.containsMouse ? Colors.white
                                                                                             : Colors.text
                    }
                    MouseArea {
                        id: entryMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: combo.choose(parent.index)
                    }
                }
            }
        }
    }
}
