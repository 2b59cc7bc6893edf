import QtQuick
import QtQuick.Window
import Bramo.InstallerEnums 1.0
import "Constants"

// One installed product on the dashboard: icon, name, version (a selector when several versions are
// installed), links, description and location, with its actions at the right; with an update available a
// second view offers it. The card only reports what the user chose; the dashboard acts on it.
Rectangle {
    id: card

    property var product: null
    property var links: []
    property var versions: []
    property var updateInfo: null
    property int row: 0
    // The last card opens its action list upwards when there is no room below.
    property bool isLast: false
    property bool updateView: false
    readonly property bool keyboardControl: Window.window !== null && Window.window.keyboardControl === true
    readonly property bool hasUpdate: updateInfo !== null && updateInfo !== undefined
    readonly property real rightColumnWidth: Math.max(getStarted.implicitWidth, actionsButton.implicitWidth,
                                                      updateButton.implicitWidth)

    signal updateRequested(var product)
    // An empty url asks for the product's getting-started link.
    signal linkRequested(var product, string url)
    signal actionRequested(var product, int action, string text)
    signal versionChosen(int row, string version)
    // A focused item and its place in the card, to be scrolled into view.
    signal itemFocused(Item item)

    function firstItemInFocusChain() {
        if (updateView)
            return installUpdate
        if (versionSelector.visible)
            return versionSelector
        if (linkRepeater.count > 0)
            return linkRepeater.itemAt(0)
        // The card reads from its left column, down to the location, to the buttons at the right.
        return locationLink.visible ? locationLink : actionsButton
    }
    // Where keyboard work on the card starts: its actions, or the update view's install button.
    function mainFocusItem() { return updateView ? installUpdate : actionsButton }
    function lastItemInFocusChain() {
        if (updateView)
            return cancelUpdate
        return updateButton.visible ? updateButton : actionsButton
    }
    function showUpdateView(show) {
        updateView = show
        if (show && keyboardControl)
            installUpdate.forceActiveFocus()
        else if (!show && keyboardControl)
            updateButton.forceActiveFocus()
    }

    // Entries of the action list, in the order shown; the download entry is absent offline.
    readonly property var actionEntries: {
        const entries = [{text: Texts.actions.addRemove, action: InstallMode.Modify, name: "Modify"}]
        if (!installerData.IsOfflineMode())
            entries.push({text: Texts.actions.downloadPackage, action: InstallMode.Download, name: "Download"})
        entries.push({text: Texts.actions.repair, action: InstallMode.Repair, name: "Repair"})
        entries.push({text: Texts.actions.uninstall, action: InstallMode.Remove, name: "Remove"})
        return entries
    }

    implicitHeight: Math.max(normalView.implicitHeight, updatePane.implicitHeight) + 2 * Sizes.smallMargin
    color: Colors.body
    border.width: 1
    border.color: hasUpdate ? Colors.updateProduct : Colors.border

    Accessible.role: Accessible.Grouping
    Accessible.name: product ? product.GetName() : ""

    component CardText: Text {
        font.family: Fonts.clear
        font.pointSize: Math.max(1, Sizes.font.m)
        color: Colors.text
        wrapMode: Text.WordWrap
    }

    // A link of the card: opened on click, Space, Enter or Return.
    component CardLink: Text {
        id: link
        property var callback: function() {}
        font.family: Fonts.clear
        font.pointSize: Math.max(1, Sizes.font.m)
        color: linkMouse.containsMouse ? Colors.linkHover : Colors.link
        activeFocusOnTab: true
        Accessible.role: Accessible.Link
        Accessible.name: text
        Accessible.onPressAction: callback()
        Keys.onSpacePressed: callback()
        Keys.onEnterPressed: callback()
        Keys.onReturnPressed: callback()
        onActiveFocusChanged: if (activeFocus) card.itemFocused(link)
        FocusIndicator { target: link }
        MouseArea {
            id: linkMouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: link.callback()
        }
    }

    Image {
        id: icon
        x: Sizes.smallMargin
        y: Sizes.smallMargin
        readonly property string own: card.product ? card.product.GetIcon() : ""
        readonly property int factor: own !== "" && card.product ? Math.max(1, card.product.GetIconScaleFactor()) : 200
        source: own !== "" ? own : "qrc:/img/app-icon/common-128x128.png"
        // Drawn at its own density, never wider than the column allows, aspect kept.
        readonly property real naturalWidth: sourceSize.width * 100 / factor
        readonly property real naturalHeight: sourceSize.height * 100 / factor
        width: Math.min(naturalWidth, Sizes.productIconMaxWidth)
        height: naturalWidth > 0 ? naturalHeight * width / naturalWidth : 0
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
        Accessible.ignored: true
    }

    Item {
        id: normalView
        visible: !card.updateView
        anchors.left: icon.right
        anchors.leftMargin: Sizes.smallMargin
        anchors.right: parent.right
        anchors.rightMargin: Sizes.smallMargin
        y: Sizes.smallMargin
        implicitHeight: Math.max(middle.implicitHeight, right.implicitHeight)

        Column {
            id: middle
            anchors.left: parent.left
            anchors.right: right.left
            anchors.rightMargin: Sizes.smallMargin
            spacing: Sizes.minimumMargin

            Row {
                spacing: Sizes.minimumMargin
                width: parent.width
                CardText {
                    id: name
                    objectName: "productName" + card.row
                    width: Math.min(implicitWidth, parent.width - (badge.visible ? badge.width + parent.spacing : 0))
                    text: card.product ? card.product.GetName() : ""
                    font.pointSize: Math.max(1, Sizes.font.l)
                    font.bold: true
                    elide: Text.ElideRight
                    wrapMode: Text.NoWrap
                }
                Rectangle {
                    id: badge
                    objectName: "newProductBadge" + card.row
                    visible: card.product !== null && installerData.IsMostRecentlyInstalled(card.product)
                    anchors.verticalCenter: name.verticalCenter
                    width: badgeText.implicitWidth + Sizes.minimumMargin
                    height: badgeText.implicitHeight + 4 * Sizes.scale
                    color: Colors.newProduct
                    CardText {
                        id: badgeText
                        anchors.centerIn: parent
                        text: Texts.newProduct
                        font.pointSize: Math.max(1, Sizes.font.xs)
                        font.bold: true
                    }
                }
            }

            Flow {
                width: parent.width
                spacing: Sizes.smallMargin
                CardText {
                    objectName: "productVersion" + card.row
                    visible: card.versions.length <= 1
                    height: visible ? Sizes.buttonHeight : 0
                    verticalAlignment: Text.AlignVCenter
                    text: card.product ? card.product.GetVersion() : ""
                    wrapMode: Text.NoWrap
                }
                InstallerCustomCombobox {
                    id: versionSelector
                    objectName: "versionSelector" + card.row
                    visible: card.versions.length > 1
                    model: card.versions
                    currentIndex: Math.max(0, card.versions.indexOf(card.product ? card.product.GetVersion() : ""))
                    accessibleName: Texts.selectProductVersion
                    onActiveFocusChanged: if (activeFocus) card.itemFocused(versionSelector)
                    onActivated: function(index) { card.versionChosen(card.row, card.versions[index]) }
                }
                Repeater {
                    id: linkRepeater
                    model: card.links
                    delegate: CardLink {
                        required property var modelData
                        height: Sizes.buttonHeight
                        verticalAlignment: Text.AlignVCenter
                        text: modelData.UserText
                        callback: function() { card.linkRequested(card.product, modelData.Url) }
                    }
                }
            }

            CardText {
                width: parent.width
                visible: text !== ""
                text: card.product ? card.product.GetDescription() : ""
                font.family: Fonts.clearLight
                horizontalAlignment: Text.AlignJustify
            }

            Flow {
                width: parent.width
                spacing: Sizes.minimumMargin
                CardText {
                    text: Texts.installationLocation
                    wrapMode: Text.NoWrap
                    font.bold: true
                }
                CardLink {
                    id: locationLink
                    objectName: "locationLink" + card.row
                    width: Math.min(implicitWidth, middle.width - copyIcon.width - Sizes.minimumMargin)
                    elide: Text.ElideMiddle
                    text: card.product ? installerData.GetInstallLocation(card.product) : ""
                    callback: function() { installerData.OpenInstallLocation(card.product) }
                }
                ScaledImage {
                    id: copyIcon
                    objectName: "copyLocation" + card.row
                    source: "qrc:/img/copy-48x48.png"
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: Texts.copyPath
                    Accessible.onPressAction: installerData.CopyToClipboard(locationLink.text)
                    Keys.onReturnPressed: installerData.CopyToClipboard(locationLink.text)
                    Keys.onEnterPressed: installerData.CopyToClipboard(locationLink.text)
                    Keys.onSpacePressed: installerData.CopyToClipboard(locationLink.text)
                    FocusIndicator {
                        target: copyIcon
                    }
                    MouseArea {
                        id: copyMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: installerData.CopyToClipboard(locationLink.text)
                    }
                    Rectangle {
                        visible: copyMouse.containsMouse || copyIcon.activeFocus
                        x: parent.width + 4 * Sizes.scale
                        y: (parent.height - height) / 2
                        width: tip.implicitWidth + Sizes.minimumMargin
                        height: tip.implicitHeight + 4 * Sizes.scale
                        color: Colors.popupBackground
                        border.width: 1
                        border.color: Colors.border
                        CardText {
                            id: tip
                            anchors.centerIn: parent
                            text: Texts.copyPath
                            font.pointSize: Math.max(1, Sizes.font.xs)
                        }
                    }
                }
            }
        }

        Column {
            id: right
            anchors.right: parent.right
            width: card.rightColumnWidth
            spacing: Sizes.minimumMargin

            InstallerTextButton {
                id: getStarted
                objectName: "getStartedButton" + card.row
                visible: card.product !== null && installerData.HasInfoLink(card.product)
                width: parent.width
                text: Texts.getStartedButton
                isSecondaryAction: true
                callback: function() { card.linkRequested(card.product, "") }
                onActiveFocusChanged: if (activeFocus) card.itemFocused(getStarted)
            }
            InstallerCustomCombobox {
                id: actionsButton
                objectName: "actionsButton" + card.row
                width: parent.width
                dropDownButton: true
                header: Texts.actions.modify
                accessibleName: Texts.actions.modify
                model: card.actionEntries
                actionsPopupUp: card.isLast
                onActiveFocusChanged: if (activeFocus) card.itemFocused(actionsButton)
                ButtonFocusIndicator {
                    target: actionsButton
                    anchors.margins: Sizes.focusIndicatorPadding
                    border.color: Colors.primaryButtonText
                }
                onActivated: function(index) {
                    const entry = card.actionEntries[index]
                    card.actionRequested(card.product, entry.action, entry.name)
                }
            }
            Rectangle {
                id: updateButton
                objectName: "updateButton" + card.row
                visible: card.hasUpdate
                width: parent.width
                implicitWidth: Math.max(Sizes.buttonDefaultMinWidth, updateText.implicitWidth + 2 * Sizes.smallMargin)
                height: Sizes.buttonHeight
                radius: Sizes.elementRadius
                color: updateMouse.containsMouse ? Colors.updateProductHover : Colors.updateProduct
                activeFocusOnTab: visible
                function click() { card.showUpdateView(true) }
                onActiveFocusChanged: if (activeFocus) card.itemFocused(updateButton)
                Accessible.role: Accessible.Button
                Accessible.name: Texts.updateAvailable
                Accessible.onPressAction: click()
                Keys.onSpacePressed: click()
                Keys.onEnterPressed: click()
                Keys.onReturnPressed: click()
                Text {
                    id: updateText
                    anchors.centerIn: parent
                    text: Texts.updateAvailable
                    font.family: Fonts.clear
                    font.pointSize: Math.max(1, Sizes.font.s)
                    font.bold: true
                    color: Colors.white
                }
                ButtonFocusIndicator {
                    target: updateButton
                    anchors.margins: Sizes.focusIndicatorPadding
                    border.color: Colors.white
                }
                MouseArea {
                    id: updateMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: updateButton.click()
                }
            }
        }
    }

    Column {
        id: updatePane
        visible: card.updateView
        anchors.left: icon.right
        anchors.leftMargin: Sizes.smallMargin
        anchors.right: parent.right
        anchors.rightMargin: Sizes.smallMargin
        y: Sizes.smallMargin
        spacing: Sizes.minimumMargin

        CardText {
            width: parent.width
            text: "<style>a:link { color: %1; }</style>".arg(Colors.link)
                  + Texts.updateLinkMessage.arg(card.hasUpdate ? installerData.GetInfoLink(card.updateInfo) : "")
            color: Colors.updateProduct
            textFormat: Text.RichText
            onLinkActivated: function(url) { card.linkRequested(card.updateInfo, url) }
        }
        CardText {
            width: parent.width
            text: card.hasUpdate ? Texts.productDisplayFormat.arg(card.updateInfo.GetName())
                                                            .arg(card.updateInfo.GetVersion()) : ""
            font.bold: true
        }
        CardText {
            width: parent.width
            visible: text !== ""
            text: card.hasUpdate ? card.updateInfo.GetDescription() : ""
            font.family: Fonts.clearLight
            horizontalAlignment: Text.AlignJustify
        }
        Row {
            anchors.right: parent.right
            spacing: Sizes.minimumMargin
            layoutDirection: Qt.platform.os === "windows" ? Qt.RightToLeft : Qt.LeftToRight
            InstallerTextButton {
                id: cancelUpdate
                objectName: "cancelUpdateButton" + card.row
                text: Texts.cancelButton
                isSecondaryAction: true
                callback: function() { card.showUpdateView(false) }
            }
            InstallerTextButton {
                id: installUpdate
                objectName: "installUpdateButton" + card.row
                text: Texts.installButton
                callback: function() { card.updateRequested(card.product) }
            }
        }
    }
}
