import QtQuick
import QtQuick.Window

// Loaded by the hardware-acceleration probe: a scene graph that never shows itself.
Window {
    visible: false
    width: 1
    height: 1
}
