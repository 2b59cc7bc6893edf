import QtQuick
import QtQuick.Window
import Bramo.InstallerEnums 1.0
import "Constants"

// Back, or on once every custom IDE source has its path: to the consent page, or straight to the checks
// before the installation when no consent page follows.
FooterBase {
    id: footer

    showLocation: true
    centreLeftItem: buttons

    function firstItemInFocusChain() { return back }
    function lastItemInFocusChain() { return forward.enabled ? forward : back }
    function init() {
        if (Window.window && Window.window.keyboardControl && forward.enabled)
            forward.forceActiveFocus()
    }

    Row {
        id: buttons
        anchors.centerIn: parent
        spacing: Sizes.largeMargin

        FooterBackButton {
            id: back
            KeyNavigation.tab: forward
            lockName: "IDEIntegration->back"
            onAccepted: footer.previousPageRequested()
        }
        InstallerIconButton {
            id: forward
            objectName: "forwardButton"
            icon: "qrc:/img/arrow-right-48x48.png"
            enabled: installerData.ValidIDESelection
            accessibleName: AccessibleNames.forwardIconButton
            callback: function() {
                if (!installerExecutor.AcquireUserActionLock("IDEIntegration->forward"))
                    return
                const mode = installerData.CurrentMode
                if (mode === InstallMode.Modify
                        || (mode === InstallMode.Install && installerData.IsUlvenorPageSkipped()))
                    installerData.CheckPrerequisitesBeforeInstall()
                else
                    footer.nextPageRequested()
            }
        }
    }
}
