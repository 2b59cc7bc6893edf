import QtQuick
import Bramo.InstallerEnums 1.0
import "Constants"

// Asks before the window closes; while an action runs, closing cancels and reverts it.
PopupBase {
    id: popup

    readonly property bool actionRunning: installerData.InstallActionInProgress

    signal confirmed()

    // While an action runs the answer that keeps it running holds the focus: Enter never cancels it.
    onOpened: {
        if (actionRunning)
            stay.forceActiveFocus()
        else if (keyboardControl && quit.enabled)
            quit.forceActiveFocus()
    }

    PopupText {
        text: popup.actionRunning ? Texts.cancelConfirmationHeader : Texts.exitConfirmationHeader
        font.pointSize: Math.max(1, Sizes.font.l)
        font.bold: true
        color: Colors.confirmationText
    }
    PopupText {
        visible: popup.actionRunning
        text: Texts.cancelConfirmationDetails
    }

    buttons: [
        InstallerTextButton {
            id: stay
            objectName: "exitStayButton"
            text: !popup.actionRunning ? Texts.cancelExit
                : installerData.CurrentMode === InstallMode.Download ? Texts.continueDownload
                : Texts.continueInstallation
            callback: function() { popup.close() }
        },
        InstallerTextButton {
            id: quit
            objectName: "exitQuitButton"
            isSecondaryAction: true
            text: popup.actionRunning ? Texts.cancelAndRevertButton : Texts.quitButton
            enabled: !popup.actionRunning || installerData.RollbackAvailable
            callback: function() { popup.confirmed() }
        }
    ]
}
