import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Bramo.InstallerEnums 1.0
import "Constants"

// Shown when the installer cannot reach its servers: the proxy to use from now on. The fields go to the
// facade as they are typed; the footer hands them to the engine and tries again.
ContentBase {
    id: page

    // The facade does not announce a mode the page writes itself, so the page keeps its own copy.
    property int mode: installerData.ProxyMode
    readonly property bool custom: mode === ProxyConfiguration.CustomProxy
    property bool authentication: false
    readonly property bool credentialsEditable: custom && authentication

    function firstItemInFocusChain() { return systemChoice.box }
    function lastItemInFocusChain() { return credentialsEditable ? passwordField : authenticationBox }
    function init() {
        if (Window.window && Window.window.keyboardControl)
            choiceBox(mode).forceActiveFocus()
    }

    function choiceBox(value) {
        return value === ProxyConfiguration.NoProxy ? noProxyChoice.box
             : value === ProxyConfiguration.CustomProxy ? customChoice.box : systemChoice.box
    }

    function choose(value) {
        mode = value
        installerData.ProxyMode = value
        writeServer()
        writeCredentials()
    }

    function writeServer() {
        if (!custom)
            return
        installerData.ProxyServer = serverField.text
        installerData.ProxyPort = portField.text === "" ? 0 : Math.min(65535, parseInt(portField.text, 10))
    }

    // Credentials the user took back by clearing the box are not kept for the engine.
    function writeCredentials() {
        if (!custom)
            return
        installerData.ProxyLogin = authentication ? loginField.text : ""
        installerData.ProxyPassword = authentication ? passwordField.getText(0, passwordField.length) : ""
    }

    Connections {
        target: installerData
        function onProxyModeChanged() { page.mode = installerData.ProxyMode }
    }

    Steps {
        id: steps
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
    }

    component FieldLabel: Text {
        width: form.labelWidth
        anchors.verticalCenter: parent.verticalCenter
        font.family: Fonts.clear
        font.pointSize: Math.max(1, Sizes.font.m)
        color: enabled ? Colors.text : Colors.subtext
        Accessible.ignored: true
    }

    component Field: TextField {
        width: form.fieldWidth
        anchors.verticalCenter: parent.verticalCenter
        font.family: Fonts.clear
        font.pointSize: Math.max(1, Sizes.font.m)
        selectByMouse: true
        color: enabled ? Colors.text : Colors.subtext
    }

    Column {
        id: column
        anchors.top: steps.bottom
        anchors.topMargin: Sizes.smallMargin
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 640)
        spacing: Sizes.minimumMargin

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: Texts.proxyWarning
            color: Colors.warning
            font.family: Fonts.clear
            font.pointSize: Math.max(1, Sizes.font.l)
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: Texts.proxySuggestion
            color: Colors.text
            font.family: Fonts.clear
            font.pointSize: Math.max(1, Sizes.font.m)
        }
        Item {
            width: 1
            height: Sizes.minimumMargin
        }

        RadioChoice {
            id: systemChoice
            objectName: "systemProxyChoice"
            text: Texts.useSystemProxy
            checked: page.mode === ProxyConfiguration.SystemProxy
            onChosen: page.choose(ProxyConfiguration.SystemProxy)
            box.KeyNavigation.tab: noProxyChoice.box
        }
        RadioChoice {
            id: noProxyChoice
            objectName: "noProxyChoice"
            text: Texts.useNoProxy
            checked: page.mode === ProxyConfiguration.NoProxy
            onChosen: page.choose(ProxyConfiguration.NoProxy)
            box.KeyNavigation.tab: customChoice.box
        }
        RadioChoice {
            id: customChoice
            objectName: "customProxyChoice"
            text: Texts.useCustomProxy
            checked: page.mode === ProxyConfiguration.CustomProxy
            onChosen: page.choose(ProxyConfiguration.CustomProxy)
            box.KeyNavigation.tab: page.custom ? serverField : authenticationBox
        }

        Rectangle {
            id: frame
            objectName: "customProxyFrame"
            width: parent.width
            height: form.implicitHeight + 2 * Sizes.smallMargin
            color: "transparent"
            border.width: 1
            border.color: page.custom ? Colors.confirmationText : Colors.subtext

            Column {
                id: form
                readonly property real labelWidth: Math.max(serverLabel.implicitWidth, portLabel.implicitWidth,
                                                            loginLabel.implicitWidth, passwordLabel.implicitWidth)
                readonly property real fieldWidth: width - labelWidth - Sizes.minimumMargin
                x: Sizes.smallMargin
                y: Sizes.smallMargin
                width: frame.width - 2 * Sizes.smallMargin
                spacing: Sizes.minimumMargin

                Row {
                    spacing: Sizes.minimumMargin
                    enabled: page.custom
                    FieldLabel {
                        id: serverLabel
                        text: Texts.httpProxy
                    }
                    Field {
                        id: serverField
                        objectName: "proxyServerField"
                        // The facade announces no change of these, so they are read once.
                        Component.onCompleted: text = installerData.ProxyServer
                        validator: RegularExpressionValidator {
                            regularExpression: /[A-Za-z0-9\-._~:\/?#\[\]@!$&'()*+,;=%]*/
                        }
                        Accessible.name: "proxy"
                        KeyNavigation.tab: portField
                        onTextEdited: page.writeServer()
                    }
                }
                Row {
                    spacing: Sizes.minimumMargin
                    enabled: page.custom
                    FieldLabel {
                        id: portLabel
                        text: Texts.proxyPort
                    }
                    Field {
                        id: portField
                        objectName: "proxyPortField"
                        Component.onCompleted: text = installerData.ProxyPort > 0 ? String(installerData.ProxyPort) : ""
                        inputMethodHints: Qt.ImhDigitsOnly
                        validator: RegularExpressionValidator {
                            regularExpression: /[0-9]{0,5}/
                        }
                        Accessible.name: "port"
                        KeyNavigation.tab: authenticationBox
                        onTextEdited: page.writeServer()
                    }
                }
                Row {
                    spacing: Sizes.minimumMargin
                    InstallerCheckBox {
                        id: authenticationBox
                        objectName: "proxyAuthenticationBox"
                        checked: page.authentication
                        disabled: !page.custom
                        accessibleName: Texts.proxyRequiresAuthentification
                        KeyNavigation.tab: page.credentialsEditable ? loginField : null
                        onClicked: {
                            page.authentication = !page.authentication
                            page.writeCredentials()
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Texts.proxyRequiresAuthentification
                        font.family: Fonts.clear
                        font.pointSize: Math.max(1, Sizes.font.m)
                        color: page.custom ? Colors.text : Colors.subtext
                        Accessible.ignored: true
                        MouseArea {
                            anchors.fill: parent
                            enabled: page.custom
                            cursorShape: Qt.PointingHandCursor
                            onClicked: authenticationBox.toggle()
                        }
                    }
                }
                Row {
                    spacing: Sizes.minimumMargin
                    enabled: page.credentialsEditable
                    FieldLabel {
                        id: loginLabel
                        text: Texts.proxyLogin
                    }
                    Field {
                        id: loginField
                        objectName: "proxyLoginField"
                        Accessible.name: "username"
                        KeyNavigation.tab: passwordField
                        onTextEdited: page.writeCredentials()
                    }
                }
                Row {
                    spacing: Sizes.minimumMargin
                    enabled: page.credentialsEditable
                    FieldLabel {
                        id: passwordLabel
                        text: Texts.proxyPassword
                    }
                    Field {
                        id: passwordField
                        // Whoever reads the field's text, assistive technology included, gets the mask: the
                        // password itself is taken with getText.
                        property string text: displayText
                        objectName: "proxyPasswordField"
                        echoMode: TextInput.Password
                        passwordCharacter: "\u2022"
                        Accessible.name: "password"
                        onTextEdited: page.writeCredentials()
                    }
                }
            }
        }
    }
}
