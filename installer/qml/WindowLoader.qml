import QtQuick
import QtQuick.Window

// The executor's root: shows the window it names (the splash screen, then the main window) and tells it
// when the splash screen is on screen, so that the installer goes on loading behind it.
Item {
    id: windowLoader

    signal splashLoaded()

    property bool eventLoopStarted: false
    property bool splashAnnounced: false

    function onEventLoopStarted() {
        eventLoopStarted = true
        announceSplash()
    }

    function announceSplash() {
        const splash = loader.item
        if (!eventLoopStarted || splashAnnounced || !splash || splash.objectName !== "__splashscreen_window__"
                || !splash.splashReady)
            return
        splashAnnounced = true
        width = splash.width
        height = splash.height
        x = (Screen.width - width) / 2
        y = (Screen.height - height) / 2
        splashLoaded()
    }

    Loader {
        id: loader
        source: installerExecutor.WindowSource
    }

    Connections {
        target: loader.item
        ignoreUnknownSignals: true
        function onSplashReadyChanged() { windowLoader.announceSplash() }
    }
}
