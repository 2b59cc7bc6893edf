import QtQuick
import QtQuick.Window
import Bramo.InstallerEnums 1.0
import "Constants"

// Back to the step, a fresh check, or on: straight into the run when only warnings are left after the
// checks before the installation, to the next page otherwise; never on while a critical problem remains.
FooterBase {
    id: footer

    readonly property bool hasCritical: installerData.CriticalPrerequisites.length > 0
    readonly property bool hasProblems: hasCritical || installerData.WarningPrerequisites.length > 0
    property bool allowsInstallation: installerData.DoPrerequisitesAllowInstallation()
    readonly property Item forward: allowsInstallation ? forwardText : forwardIcon
    centreRightItem: forward

    function firstItemInFocusChain() { return back }
    function lastItemInFocusChain() {
        return forward.enabled ? forward : refresh.visible ? refresh : back
    }
    function init() {
        if (!Window.window || !Window.window.keyboardControl)
            return
        if (forward.enabled)
            forward.forceActiveFocus()
        else if (refresh.visible)
            refresh.forceActiveFocus()
    }

    function actionWord(mode) {
        switch (mode) {
        case InstallMode.Modify: return Texts.actions.modify
        case InstallMode.Repair: return Texts.actions.repair
        case InstallMode.Remove: return Texts.actions.remove
        default: return Texts.actions.install
        }
    }

    Connections {
        target: installerData
        function onPrerequisitesChanged() {
            footer.allowsInstallation = installerData.DoPrerequisitesAllowInstallation()
        }
        function onPrerequisitesCheckFailed(afterLoading, isAfterComponents) { refresh.stop() }
        function onPrerequisitesCheckSucceeded(afterLoading, isAfterComponents) {
            // After the selection checks the page moves on only once the IDE data is up to date.
            if (!isAfterComponents)
                refresh.stop()
        }
        function onCheckIdeFinished(isListPrerequisitesEmpty) {
            if (isListPrerequisitesEmpty)
                refresh.stop()
        }
    }

    FooterBackButton {
        id: back
        anchors.right: refresh.left
        anchors.rightMargin: Sizes.largeMargin
        anchors.verticalCenter: parent.verticalCenter
        KeyNavigation.tab: refresh.visible ? refresh : footer.forward
        lockName: "Prerequisites->back"
        onAccepted: footer.currentPageRequested()
    }

    RefreshButton {
        id: refresh
        objectName: "refreshButton"
        anchors.centerIn: parent
        visible: footer.hasProblems
        KeyNavigation.tab: footer.forward
        callback: function() {
            if (!installerExecutor.AcquireUserActionLock("Prerequisites->retry"))
                return
            start()
            installerData.RecheckPrerequisites()
        }
    }

    InstallerIconButton {
        id: forwardIcon
        objectName: "forwardButton"
        anchors.left: refresh.right
        anchors.leftMargin: Sizes.largeMargin
        anchors.verticalCenter: parent.verticalCenter
        visible: !footer.allowsInstallation
        enabled: !footer.hasCritical
        icon: "qrc:/img/arrow-right-48x48.png"
        accessibleName: AccessibleNames.forwardIconButton
        callback: function() {
            if (installerExecutor.AcquireUserActionLock("Prerequisites->forward(icon)"))
                footer.nextPageRequested()
        }
    }

    InstallerTextButton {
        id: forwardText
        objectName: "forwardTextButton"
        anchors.left: refresh.right
        anchors.leftMargin: Sizes.largeMargin
        anchors.verticalCenter: parent.verticalCenter
        visible: footer.allowsInstallation
        enabled: !footer.hasCritical
        text: footer.actionWord(installerData.CurrentMode)
        icon: "qrc:/img/arrow-right-48x48.png"
        callback: function() {
            if (!installerExecutor.AcquireUserActionLock("Prerequisites->forward(text)"))
                return
            footer.nextPageRequested()
            installerData.StartInstallation()
        }
    }
}
