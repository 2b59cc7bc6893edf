import QtQuick
import QtQuick.Window

// Starts keyboard work in the window when the control it sits in takes the active focus other than by a
// press of the control's own mouse area: by Tab, or moved there by the keyboard's last action.
Item {
    id: mark

    property Item control: parent
    property bool pressed: false

    Connections {
        target: mark.control
        function onActiveFocusChanged() {
            // The window of the mark itself: attached to the connection it would be none.
            const window = mark.Window.window
            if (mark.control.activeFocus && !mark.pressed && window && window.keyboardControl !== undefined)
                window.keyboardControl = true
        }
    }
}
