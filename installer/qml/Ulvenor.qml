import QtQuick
import QtQuick.Window
import Bramo.InstallerEnums 1.0
import "Constants"

// The usage-data consent asked before the installation starts.
ContentBase {
    id: page

    readonly property int status: installerData.UlvenorConsentStatus

    function firstItemInFocusChain() { return consent }
    function lastItemInFocusChain() { return refuse }
    function init() {
        if (Window.window && Window.window.keyboardControl)
            consent.forceActiveFocus()
    }

    Steps {
        id: steps
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
    }

    Text {
        id: header
        anchors.top: steps.bottom
        anchors.topMargin: Sizes.midMargin
        text: Texts.ulvenorHeader
        font.family: Fonts.clear
        font.pointSize: Math.max(1, Sizes.font.xxl)
        color: Colors.text
    }

    Rectangle {
        anchors.top: header.bottom
        anchors.topMargin: Sizes.smallMargin
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: choices.top
        anchors.bottomMargin: Sizes.smallMargin
        color: Colors.header

        InstallerScrollview {
            id: scroll
            anchors.fill: parent
            anchors.margins: Sizes.smallMargin
            ArbitraryHtmlText {
                width: scroll.width - Sizes.scrollbarWidth
                html: installerData.GetUlvenorText()
                font.family: Fonts.clear
                font.pointSize: Math.max(1, Sizes.font.s)
                color: Colors.text
            }
        }
    }

    component Choice: Row {
        id: choice
        property alias box: radio
        property string text
        property int value
        spacing: Sizes.minimumMargin
        InstallerCheckBox {
            id: radio
            radioButtonStyle: true
            checked: page.status === choice.value
            accessibleName: choice.text
            onClicked: installerData.UlvenorConsentStatus = choice.value
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: choice.text
            font.family: Fonts.clear
            font.pointSize: Math.max(1, Sizes.font.m)
            color: Colors.text
            Accessible.ignored: true
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: installerData.UlvenorConsentStatus = choice.value
            }
        }
    }

    Column {
        id: choices
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        spacing: Sizes.minimumMargin
        Choice {
            id: consentChoice
            objectName: "consentChoice"
            text: Texts.iConsent
            value: UlvenorConsentStatus.Yes
            box.KeyNavigation.tab: refuse
        }
        Choice {
            id: refuseChoice
            objectName: "refuseChoice"
            text: Texts.iDoNotConsent
            value: UlvenorConsentStatus.No
        }
    }
    property alias consent: consentChoice.box
    property alias refuse: refuseChoice.box
}
