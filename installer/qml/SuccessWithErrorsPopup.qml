import QtQuick
import QtQuick.Controls
import Bramo.InstallerEnums 1.0
import "Constants"

// The end of an action that succeeded with errors; it stays until the user chooses.
PopupBase {
    id: popup

    property string messageHeader
    property string productDisplay
    property int mode: InstallMode.None
    readonly property bool installation: mode === InstallMode.Install
    readonly property bool hasGuide: installation && installerData.HasInfoLink(installerData.CurrentProduct)

    signal getStartedRequested()
    signal dashboardRequested()
    signal finishRequested()
    signal warningEncountered(string header, string body, bool copiable)

    closePolicy: Popup.NoAutoClose
    onOpened: {
        if (keyboardControl)
            viewLog.forceActiveFocus()
    }

    PopupText {
        text: popup.messageHeader
        font.pointSize: Math.max(1, Sizes.font.l)
        font.bold: true
        color: Colors.confirmationText
    }
    Row {
        spacing: Sizes.minimumMargin
        ScaledImage {
            source: "qrc:/img/alert-triangle-48x48.png"
        }
        PopupText {
            width: implicitWidth
            anchors.verticalCenter: parent.verticalCenter
            text: popup.productDisplay
        }
    }
    PopupText {
        text: Texts.successWithErrorsText
        color: Colors.warning
    }
    Row {
        visible: popup.hasGuide
        spacing: Sizes.minimumMargin
        InstallerCheckBox {
            checked: installerData.OpenGetStartedGuide
            accessibleName: AccessibleNames.openGetStartedGuide
            onSelectionInitiated: installerData.OpenGetStartedGuide = true
            onDeselectionInitiated: installerData.OpenGetStartedGuide = false
        }
        PopupText {
            width: implicitWidth
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.openGetStartedGuide
        }
    }

    buttons: [
        InstallerTextButton {
            text: Texts.goToInstalledProducts
            isSecondaryAction: true
            callback: function() {
                popup.close()
                if (installerData.OpenGetStartedGuide)
                    popup.getStartedRequested()
                popup.dashboardRequested()
            }
        },
        InstallerTextButton {
            visible: popup.installation
            text: Texts.finishButton
            isSecondaryAction: true
            callback: function() {
                if (installerData.OpenGetStartedGuide)
                    popup.getStartedRequested()
                popup.finishRequested()
            }
        },
        InstallerTextButton {
            id: viewLog
            text: Texts.viewLog
            callback: function() {
                const link = installerData.GetLogLink(installerData.CurrentProduct)
                mouseHelper.OverrideCursor(Qt.WaitCursor)
                const opened = installerData.OpenExternalUrl(link)
                mouseHelper.RestoreCursor()
                if (!opened)
                    popup.warningEncountered(Texts.cannotOpenUrl, link.toString(), true)
            }
        }
    ]
}
