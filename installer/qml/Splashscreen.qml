import QtQuick
import QtQuick.Window
import "Constants"

// The product's splash image while the installer loads, without a frame and centred.
Window {
    id: splash
    objectName: "__splashscreen_window__"

    property bool splashReady: false

    flags: Qt.SplashScreen | Qt.FramelessWindowHint
    modality: Qt.ApplicationModal
    color: "transparent"
    title: Texts.defaultTaskbarName
    visible: false
    width: Math.max(1, image.width)
    height: Math.max(1, image.height)
    x: (Screen.width - width) / 2
    y: (Screen.height - height) / 2

    ScaledImage {
        id: image
        source: installerExecutor.Splashscreen
        onStatusChanged: {
            if (status === Image.Ready) {
                splash.visible = true
                splash.splashReady = true
            } else if (status === Image.Error) {
                splash.splashReady = true
            }
        }
    }
}
