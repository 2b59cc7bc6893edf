import QtQuick
import "Constants"

// With a critical problem the only way is out; otherwise on into the wizard.
FooterBase {
    id: footer

    readonly property bool hasCritical: installerData.CriticalPrerequisites.length > 0
    readonly property Item only: hasCritical ? quit : forward

    rightmostItem: hasCritical ? quit : null

    function firstItemInFocusChain() { return only }
    function lastItemInFocusChain() { return only }

    InstallerTextButton {
        id: quit
        objectName: "quitButton"
        anchors.right: parent.right
        anchors.rightMargin: Sizes.largeMargin
        anchors.verticalCenter: parent.verticalCenter
        visible: footer.hasCritical
        text: Texts.quitButton
        accessibleName: AccessibleNames.quitButton
        callback: function() { footer.quitRequested(true) }
    }

    InstallerIconButton {
        id: forward
        objectName: "forwardButton"
        anchors.centerIn: parent
        visible: !footer.hasCritical
        icon: "qrc:/img/arrow-right-48x48.png"
        accessibleName: AccessibleNames.forwardIconButton
        callback: function() {
            if (installerExecutor.AcquireUserActionLock("PrerequisitesAfterLoading->forward"))
                footer.nextPageRequested()
        }
    }
}
