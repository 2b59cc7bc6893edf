import QtQuick
import QtQuick.Window
import Bramo.InstallerEnums 1.0
import "Constants"

// Back to the welcome page, or on with the chosen components once the checks pass.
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
            lockName: "Components->back"
            onAccepted: footer.previousPageRequested()
        }
        InstallerIconButton {
            id: forward
            objectName: "forwardButton"
            icon: "qrc:/img/arrow-right-48x48.png"
            enabled: installerData.ValidComponentsSelection
            accessibleName: AccessibleNames.forwardIconButton
            callback: function() {
                if (!installerExecutor.AcquireUserActionLock("Components->forward"))
                    return
                const mode = installerData.CurrentMode
                if (!installerData.IsIDEIntegrationAvailable()
                        && (mode === InstallMode.Modify
                            || (mode === InstallMode.Install && installerData.IsUlvenorPageSkipped())))
                    installerData.CheckPrerequisites()
                else
                    installerData.CheckPrerequisitesAfterComponentSelection()
            }
        }
    }
}
