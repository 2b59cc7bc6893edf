import QtQuick
import QtQuick.Controls
import "Constants"

// The licence agreement of the current product, with "Save as..." and a close button.
PopupBase {
    id: popup

    property string eulaText: installerData.GetEULAText()

    signal saveDialogRequested(bool show)

    onOpened: {
        mouseHelper.RestoreCursor()
        if (keyboardControl)
            saveButton.forceActiveFocus()
    }

    Connections {
        target: installerData
        function onCurrentProductChanged() { popup.eulaText = installerData.GetEULAText() }
    }

    Item {
        width: parent.width
        height: Math.max(title.implicitHeight, closeButton.height)
        PopupText {
            id: title
            width: parent.width - closeButton.width
            text: Texts.eulaTitle
            font.pointSize: Math.max(1, Sizes.font.xxl)
            font.bold: true
        }
        InstallerToolButton {
            id: closeButton
            anchors.right: parent.right
            icon: "qrc:/img/cross-32x32.png"
            accessibleName: AccessibleNames.closeEula
            callback: function() {
                popup.close()
                installerData.ReportEULAShown()
            }
        }
    }
    Rectangle {
        width: parent.width
        height: Math.max(100, (popup.parent ? popup.parent.height : 400) * 0.6)
        color: Colors.header
        InstallerScrollview {
            anchors.fill: parent
            anchors.margins: Sizes.minimumMargin
            ArbitraryHtmlText {
                width: parent.width
                html: popup.eulaText
                font.family: Fonts.clearLight
                font.pointSize: Math.max(1, Sizes.font.s)
            }
        }
    }

    buttons: [
        InstallerTextButton {
            id: printButton
            visible: false
            text: Texts.printButton
        },
        InstallerTextButton {
            id: saveButton
            text: Texts.saveAs
            enabled: installerData.EULAProvided
            callback: function() { popup.saveDialogRequested(true) }
        }
    ]
}
