import QtQuick
import Bramo.InstallerEnums 1.0
import "Constants"

// The choice of components: a warning when nothing is chosen, the product description, the sizes with the
// expand-or-collapse-all link, and the cards in a scroll area.
Item {
    id: selector

    readonly property bool downloadMode: installerData.CurrentMode === InstallMode.Download
    property bool expandNext: true

    function firstFocusItem() { return layout.firstFocusItem() || (expandLink.visible ? expandLink : null) }

    function toggleAll() {
        layout.setAllExpanded(expandNext)
        expandNext = !expandNext
    }

    component InfoText: Text {
        font.family: Fonts.clear
        font.pointSize: Math.max(1, Sizes.font.s)
        color: Colors.text
    }

    Column {
        id: top
        width: parent.width
        spacing: Sizes.minimumMargin

        // The warning's line is kept while it is hidden: appearing, it moves no card from under the pointer.
        Item {
            width: parent.width
            height: nothingToInstall.implicitHeight
            Text {
                id: nothingToInstall
                width: parent.width
                visible: !installerData.ValidComponentsSelection
                horizontalAlignment: Text.AlignHCenter
                text: Texts.nothingToInstall
                font.family: Fonts.clear
                font.pointSize: Math.max(1, Sizes.font.m)
                color: Colors.warning
            }
        }
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            text: installerData.CurrentProduct ? installerData.CurrentProduct.GetDescription() : ""
            visible: text !== ""
            font.family: Fonts.clearLight
            font.pointSize: Math.max(1, Sizes.font.l)
            color: Colors.text
        }
        Item {
            width: parent.width
            height: Math.max(sizes.implicitHeight, expandLink.implicitHeight)
            Row {
                id: sizes
                spacing: Sizes.smallMargin
                anchors.verticalCenter: parent.verticalCenter
                InfoText {
                    objectName: "installationSizeText"
                    visible: !selector.downloadMode
                    text: Texts.installationSize + ": " + installerData.InstallationSize
                }
                InfoText {
                    objectName: "downloadSizeText"
                    visible: selector.downloadMode || !installerData.ZeroDownloadTotalSize
                    text: Texts.downloadSize + ": " + installerData.DownloadTotalSize
                }
            }
            Item {
                id: expandLink
                objectName: "expandAllLink"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: linkRow.implicitWidth
                height: linkRow.implicitHeight
                implicitHeight: linkRow.implicitHeight
                visible: layout.count > 1
                activeFocusOnTab: visible
                Accessible.role: Accessible.Link
                Accessible.name: linkText.text
                Accessible.onPressAction: selector.toggleAll()
                Keys.onReturnPressed: selector.toggleAll()
                Keys.onEnterPressed: selector.toggleAll()
                Keys.onSpacePressed: selector.toggleAll()
                Row {
                    id: linkRow
                    spacing: Sizes.minimumMargin / 2
                    ScaledImage {
                        anchors.verticalCenter: parent.verticalCenter
                        source: selector.expandNext ? "qrc:/img/chevron-double-small-down-48x48.png"
                                                    : "qrc:/img/chevron-double-small-up-48x48.png"
                    }
                    InfoText {
                        id: linkText
                        anchors.verticalCenter: parent.verticalCenter
                        text: selector.expandNext ? Texts.expandAll : Texts.collapseAll
                        color: Colors.primaryButton
                    }
                }
                FocusIndicator {
                    target: expandLink
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: selector.toggleAll()
                }
            }
        }
    }

    Rectangle {
        anchors.top: top.bottom
        anchors.topMargin: Sizes.smallMargin
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        color: Colors.white

        InstallerScrollview {
            id: scroll
            anchors.fill: parent
            anchors.margins: Sizes.smallMargin
            ComponentsLayout {
                id: layout
                objectName: "componentsLayout"
                width: scroll.width - Sizes.scrollbarWidth
                onFocusedElement: function(item) {
                    const point = item.mapToItem(layout, 0, 0)
                    scroll.scrollTo(0, point.y, item.height)
                }
            }
        }
    }
}
