import QtQuick
import Bramo.InstallerEnums 1.0
import "Constants"

// The end of an action that succeeded or was cancelled: what was done to which product, and the way on.
PopupBase {
    id: popup

    property string messageHeader
    property string productDisplay
    property string footerText
    property bool cancelled: false
    property int mode: InstallMode.None
    property string functionalButtonText
    property var functionalCallback: function() {}
    readonly property bool installation: mode === InstallMode.Install && !cancelled
    readonly property bool hasGuide: installation && installerData.HasInfoLink(installerData.CurrentProduct)

    // The getting-started guide is asked for before the popup goes.
    signal getStartedRequested()
    signal finishRequested()

    // Set when the window closes from here: the way on is then not taken.
    property bool finishing: false

    function runFunctional() {
        if (installerData.OpenGetStartedGuide)
            getStartedRequested()
        popup.close()
    }

    // Every way out of the popup, Escape too, takes the way on.
    onClosed: {
        if (!finishing)
            functionalCallback()
    }

    onOpened: {
        finishing = false
        if (keyboardControl)
            (finish.visible ? finish : functional).forceActiveFocus()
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
            source: "qrc:/img/check-mark-48x48.png"
        }
        PopupText {
            width: implicitWidth
            anchors.verticalCenter: parent.verticalCenter
            text: popup.productDisplay
        }
    }
    Row {
        visible: popup.hasGuide
        spacing: Sizes.minimumMargin
        InstallerCheckBox {
            id: guide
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
    PopupText {
        visible: popup.footerText !== ""
        text: popup.footerText
    }

    buttons: [
        InstallerTextButton {
            id: functional
            text: popup.functionalButtonText
            isSecondaryAction: finish.visible
            callback: popup.runFunctional
        },
        InstallerTextButton {
            id: finish
            visible: popup.installation
            text: Texts.finishButton
            callback: function() {
                popup.finishing = true
                if (installerData.OpenGetStartedGuide)
                    popup.getStartedRequested()
                popup.finishRequested()
            }
        }
    ]

    Shortcut {
        sequences: ["Return", "Enter", "Space"]
        enabled: popup.visible && (popup.cancelled || popup.mode !== InstallMode.Install)
        onActivated: popup.runFunctional()
    }
}
