import QtQuick
import "Constants"

// Tells which tools depend on the one the user deselects, and lets the user keep it or remove them all.
PopupBase {
    id: popup

    property var toRemove: []
    property var required: []
    property var recommended: []

    onOpened: {
        if (keyboardControl)
            keep.forceActiveFocus()
    }

    PopupText {
        text: Texts.removingComponents
        font.pointSize: Math.max(1, Sizes.font.l)
        font.bold: true
        color: Colors.confirmationText
    }
    PopupText {
        visible: popup.required.length > 0
        textFormat: Text.RichText
        text: Texts.requiredComponents.arg(Texts.bulletList(popup.required))
    }
    PopupText {
        visible: popup.recommended.length > 0
        textFormat: Text.RichText
        text: Texts.recommendedComponents.arg(Texts.bulletList(popup.recommended))
    }

    buttons: [
        InstallerTextButton {
            id: keep
            objectName: "keepButton"
            text: Texts.keep
            callback: function() { popup.close() }
        },
        InstallerTextButton {
            id: removeButton
            objectName: "removeButton"
            text: Texts.remove
            isSecondaryAction: true
            callback: function() {
                installerData.DeselectComponents(popup.toRemove)
                popup.close()
            }
        }
    ]
}
