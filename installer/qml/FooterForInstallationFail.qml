import QtQuick
import "Constants"

// The failure page's only way on: quit.
FooterBase {
    id: footer

    rightmostItem: quit

    function firstItemInFocusChain() { return quit }
    function lastItemInFocusChain() { return quit }

    InstallerTextButton {
        id: quit
        objectName: "quitButton"
        anchors.right: parent.right
        anchors.rightMargin: Sizes.largeMargin
        anchors.verticalCenter: parent.verticalCenter
        text: Texts.quitButton
        accessibleName: AccessibleNames.quitButton
        callback: function() { footer.quitRequested(true) }
    }
}
