import QtQuick
import QtQuick.Controls
import "Constants"

// A dim layer with a spinning circle while the engine works; the main window hides it.
Popup {
    id: popup

    modal: false
    closePolicy: Popup.NoAutoClose
    padding: 0
    background: Rectangle {
        color: Colors.popupBackground
        opacity: 0.5
    }

    ProgressCircle {
        id: spinner
        anchors.centerIn: parent
        size: Sizes.sizeComponentsProgress
        lineThickness: Sizes.lineThicknessComponentsProgress
        fillValue: 0.3
        spinning: popup.visible
    }
}
