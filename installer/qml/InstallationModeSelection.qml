import QtQuick
import QtQuick.Window
import "Constants"

// The licence row and the three ways on from the welcome page: recommended, custom and download only.
Column {
    id: selection

    property alias licenceBox: licenceBox
    property alias downloadOnlyLink: downloadOnlyLink
    property alias continueButton: continueButton
    property alias customizeButton: customizeButton

    signal eulaRequested()
    signal customInstallationRequested()
    signal recommendedInstallationRequested()
    signal downloadOnlyRequested()

    readonly property real buttonWidth: Math.max(Sizes.buttonDefaultMinWidth, continueButton.implicitWidth,
                                                 customizeButton.implicitWidth)

    function keyboardControl() {
        return Window.window && Window.window.keyboardControl === true
    }

    spacing: Sizes.smallMargin

    component ModeBox: Rectangle {
        id: modeBox
        property string title
        property string subtext
        default property alias button: buttonSlot.data
        width: selection.width
        height: Math.max(texts.implicitHeight, Sizes.buttonHeight) + 2 * Sizes.smallMargin
        color: Colors.header
        radius: Sizes.elementRadius
        Column {
            id: texts
            anchors.left: parent.left
            anchors.right: buttonSlot.left
            anchors.leftMargin: Sizes.installationModeHMargin
            anchors.rightMargin: Sizes.smallMargin
            anchors.verticalCenter: parent.verticalCenter
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: modeBox.title
                font.family: Fonts.clear
                font.pointSize: Math.max(1, Sizes.font.xl)
                font.bold: true
                color: Colors.text
            }
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: modeBox.subtext
                font.family: Fonts.clear
                font.pointSize: Math.max(1, Sizes.font.s)
                color: Colors.subtext
            }
        }
        Item {
            id: buttonSlot
            anchors.right: parent.right
            anchors.rightMargin: Sizes.installationModeHMargin
            anchors.verticalCenter: parent.verticalCenter
            width: selection.buttonWidth
            height: Sizes.buttonHeight
        }
    }

    component LinkText: Text {
        id: link
        signal activated()
        font.family: Fonts.clear
        font.pointSize: Math.max(1, Sizes.font.s)
        color: linkMouse.containsMouse ? Colors.linkHover : Colors.link
        font.underline: linkMouse.containsMouse || activeFocus
        activeFocusOnTab: true
        KeyboardWorkMark {
            pressed: linkMouse.pressed
        }
        Accessible.role: Accessible.Link
        Accessible.name: text
        Accessible.onPressAction: activated()
        Keys.onReturnPressed: activated()
        Keys.onEnterPressed: activated()
        Keys.onSpacePressed: activated()
        FocusIndicator {
            target: link
        }
        MouseArea {
            id: linkMouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: link.activated()
        }
    }

    Text {
        text: Texts.selectMode
        font.family: Fonts.clear
        font.pointSize: Math.max(1, Sizes.font.m)
        font.bold: true
        color: Colors.text
    }

    Row {
        spacing: Sizes.minimumMargin
        InstallerCheckBox {
            id: licenceBox
            objectName: "licenceCheckBox"
            anchors.verticalCenter: parent.verticalCenter
            checked: installerData.EulaAccepted
            accessibleName: AccessibleNames.iAcceptThe + " " + AccessibleNames.licenseAgreement
            KeyNavigation.tab: licenceLink
            onClicked: {
                installerData.EulaAccepted = !installerData.EulaAccepted
                if (installerData.EulaAccepted && selection.keyboardControl())
                    continueButton.forceActiveFocus()
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.iAcceptThe + " "
            font.family: Fonts.clear
            font.pointSize: Math.max(1, Sizes.font.s)
            color: Colors.text
            Accessible.ignored: true
        }
        LinkText {
            id: licenceLink
            objectName: "licenceLink"
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.licenseAgreement
            KeyNavigation.tab: continueButton
            onActivated: selection.eulaRequested()
        }
    }

    ModeBox {
        title: Texts.recommendedInstallation
        subtext: Texts.recommendedInstallationSubtext
        InstallerTextButton {
            id: continueButton
            objectName: "continueButton"
            width: selection.buttonWidth
            text: Texts.continueButton
            enabled: installerData.EulaAccepted
            KeyNavigation.tab: customizeButton
            callback: function() {
                if (installerExecutor.AcquireUserActionLock("RecommendedInstall"))
                    selection.recommendedInstallationRequested()
            }
        }
    }

    ModeBox {
        title: Texts.customInstallation
        subtext: Texts.customInstallationSubtext
        InstallerTextButton {
            id: customizeButton
            objectName: "customizeButton"
            width: selection.buttonWidth
            text: Texts.customizeButton
            isSecondaryAction: true
            enabled: installerData.EulaAccepted
            KeyNavigation.tab: downloadOnlyLink.visible ? downloadOnlyLink : null
            callback: function() {
                if (installerExecutor.AcquireUserActionLock("CustomInstall"))
                    selection.customInstallationRequested()
            }
        }
    }

    LinkText {
        id: downloadOnlyLink
        objectName: "downloadOnlyLink"
        visible: !installerData.IsOfflineMode()
        text: installerData.HasVisibleComponents() ? Texts.downloadOnly : Texts.downloadOnlyNoCustomize
        onActivated: {
            if (installerData.EulaAccepted && installerExecutor.AcquireUserActionLock("DownloadOnly"))
                selection.downloadOnlyRequested()
        }
    }
}
