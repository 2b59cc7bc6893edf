import QtQuick
import "Constants"

// The round refresh button of the footers that re-run a check: its arrows turn, one turn a second, from
// start() until stop().
InstallerIconButton {
    id: button

    readonly property bool spinning: rotation.running

    function start() { rotation.start() }
    function stop() {
        rotation.stop()
        iconItem.rotation = 0
    }

    icon: "qrc:/img/refresh-48x48.png"
    accessibleName: AccessibleNames.refreshIconButton

    RotationAnimation {
        id: rotation
        target: button.iconItem
        from: 0
        to: 360
        duration: 1000
        loops: Animation.Infinite
    }
}
