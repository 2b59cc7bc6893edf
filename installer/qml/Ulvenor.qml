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

    Column {
        id: choices
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        spacing: Sizes.minimumMargin
        RadioChoice {
            id: consentChoice
            objectName: "consentChoice"
            text: Texts.iConsent
            checked: page.status === UlvenorConsentStatus.Yes
            onChosen: installerData.UlvenorConsentStatus = UlvenorConsentStatus.Yes
            box.KeyNavigation.tab: refuse
        }
        RadioChoice {
            id: refuseChoice
            objectName: "refuseChoice"
            text: Texts.iDoNotConsent
            checked: page.status === UlvenorConsentStatus.No
            onChosen: installerData.UlvenorConsentStatus = UlvenorConsentStatus.No
        }
    }
    property alias consent: consentChoice.box
    property alias refuse: refuseChoice.box
}
