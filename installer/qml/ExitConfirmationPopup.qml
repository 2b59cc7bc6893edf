import QtQuick
import Bramo.InstallerEnums 1.0
import "Constants"

// Asks before the window closes; while an action runs, closing cancels and reverts it.
PopupBase {
    id: popup

    readonly property bool actionRunning: installerData.InstallActionInProgress

    signal confirmed()

    onOpened: {
        if (keyboardControl && quit.enabled)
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
            text: !popup.actionRunning ? Texts.cancelExit
                : installerData.CurrentMode === InstallMode.Download ? Texts.continueDownload
                : Texts.continueInstallation
            callback: function() { popup.close() }
        },
        InstallerTextButton {
            id: quit
            isSecondaryAction: true
            text: popup.actionRunning ? Texts.cancelAndRevertButton : Texts.quitButton
            enabled: !popup.actionRunning || installerData.RollbackAvailable
            callback: function() { popup.confirmed() }
        }
    ]
}
