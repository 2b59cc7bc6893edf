import QtQuick
import Bramo.InstallerEnums 1.0
import "Constants"

// One top-level component as a card: a header with its check box, name, sizes and status, and, expanded,
// its description, upgrade note and dependencies. It shows what the engine decided, nothing of its own.
Rectangle {
    id: card

    property var model: null
    property int row: -1
    property bool expanded: false
    // Raised by the layout on every selection, size or location signal of the facade.
    property int refresh: 0
    // The user's click that the engine has not answered yet (undefined when there is none).
    property var pendingChoice: undefined

    readonly property var component: { refresh; return model ? model.GetData(row, 256 + 8) : null }
    readonly property bool disabled: { refresh; return installerData.IsComponentDisabled(row) }
    readonly property bool engineSelected: { refresh; return !disabled && model ? model.GetData(row, 256 + 7) === true : false }
    readonly property bool selected: pendingChoice !== undefined ? pendingChoice : engineSelected
    readonly property bool locked: { refresh; return model ? model.GetData(row, 256 + 12) === true : false }
    readonly property bool installed: { refresh; return component ? installerData.IsComponentInstalled(component) : false }
    readonly property var upgradedVersions: { refresh; return component ? installerData.GetUpgradedComponentVersions(component) : [] }
    readonly property bool upgrading: upgradedVersions.length > 0
    readonly property string name: model ? model.GetData(row, 256 + 1) : ""
    readonly property string version: model ? model.GetData(row, 256 + 13) : ""
    readonly property string size: { refresh; return !component ? ""
                                        : component.GetInclusiveSizeText(installerData.CurrentMode === InstallMode.Download) }
    readonly property var required: { refresh; return model ? model.GetData(row, 256 + 4) : [] }
    readonly property var optional: {
        refresh
        if (!model)
            return []
        return (model.GetData(row, 256 + 5) || []).concat(model.GetData(row, 256 + 6) || [])
    }

    readonly property string descriptionHtml: model ? model.GetData(row, 256 + 3) : ""
    readonly property bool showUpgrade: selected && !installed && upgrading
    // Only a card with something to tell has an expander: an open card with nothing in it looks broken.
    readonly property bool hasDetails: disabled || descriptionHtml !== "" || showUpgrade || required.length > 0
                                       || optional.length > 0

    signal toggleExpanded()
    signal selectionChosen(bool selected)
    signal focusedElement(Item item)

    function firstFocusItem() { return disabled ? chevron : box }

    function toggleSelection() {
        if (disabled || locked)
            return
        const wanted = !selected
        selectionChosen(wanted)
        if (wanted)
            installerData.SelectComponentByIndexInProduct(row)
        else
            installerData.TryDeselectComponentByIndexInProduct(row)
    }

    implicitHeight: content.implicitHeight + 2 * Sizes.smallMargin
    color: Colors.expandableToolPreview.header
    radius: Sizes.elementRadius
    border.width: selected ? 2 : 1
    border.color: disabled ? Colors.warning
                : selected ? Colors.expandableToolPreview.selectedBorder : Colors.expandableToolPreview.collapsedBorder

    Column {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Sizes.smallMargin
        spacing: Sizes.minimumMargin

        Item {
            id: header
            width: parent.width
            height: Math.max(box.height, headerTexts.implicitHeight, chevron.height)

            MouseArea {
                anchors.fill: parent
                onClicked: card.toggleExpanded()
            }
            InstallerCheckBox {
                id: box
                objectName: "componentCheckBox" + card.row
                anchors.verticalCenter: parent.verticalCenter
                checked: card.selected
                disabled: card.locked
                rootDisabled: card.disabled
                radioButtonStyle: card.model ? card.model.GetData(card.row, 256 + 18) === true : false
                accessibleName: card.name
                KeyNavigation.tab: chevron.visible ? chevron : null
                onClicked: card.toggleSelection()
                onActiveFocusChanged: if (activeFocus) card.focusedElement(box)
            }
            Column {
                id: headerTexts
                anchors.left: box.right
                anchors.leftMargin: Sizes.minimumMargin
                anchors.right: status.visible ? status.left : chevron.left
                anchors.rightMargin: Sizes.minimumMargin
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    width: parent.width
                    text: card.name
                    wrapMode: Text.WordWrap
                    font.family: Fonts.clear
                    font.pointSize: Math.max(1, Sizes.font.xs)
                    font.bold: true
                    color: Colors.text
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: card.disabled || card.locked ? Qt.ArrowCursor : Qt.PointingHandCursor
                        onClicked: card.toggleSelection()
                    }
                }
                Text {
                    objectName: "componentProperties" + card.row
                    width: parent.width
                    text: card.selected ? Texts.selectedComponentProperties.arg(card.version).arg(card.size)
                                        : Texts.unselectedComponentProperties.arg(card.version)
                    elide: Text.ElideRight
                    font.family: Fonts.clear
                    font.pointSize: Math.max(1, Sizes.font.xxs)
                    color: Colors.subtext
                }
                Text {
                    width: parent.width
                    visible: card.disabled
                    wrapMode: Text.WordWrap
                    text: card.disabled ? Texts.disabledComponentHeader.arg(installerData.GetComponentDisabledReasonBrief(card.row)) : ""
                    font.family: Fonts.clear
                    font.pointSize: Math.max(1, Sizes.font.xxs)
                    color: Colors.warning
                }
            }
            ComponentStatus {
                id: status
                anchors.right: chevron.left
                anchors.rightMargin: Sizes.minimumMargin
                anchors.verticalCenter: parent.verticalCenter
                installed: card.installed
                selected: card.selected
                upgrading: card.upgrading
            }
            ScaledImage {
                id: chevron
                objectName: "componentChevron" + card.row
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                source: card.expanded ? "qrc:/img/chevron-small-up-64x64.png" : "qrc:/img/chevron-small-down-64x64.png"
                visible: card.hasDetails
                activeFocusOnTab: visible
                Accessible.role: Accessible.Button
                Accessible.name: card.name
                Accessible.onPressAction: card.toggleExpanded()
                Keys.onReturnPressed: card.toggleExpanded()
                Keys.onEnterPressed: card.toggleExpanded()
                Keys.onSpacePressed: card.toggleExpanded()
                onActiveFocusChanged: if (activeFocus) card.focusedElement(chevron)
                FocusIndicator {
                    target: chevron
                }
            }
        }

        Item {
            id: body
            visible: card.expanded && card.hasDetails
            width: parent.width
            height: visible ? Math.max(description.implicitHeight, side.implicitHeight) : 0

            Column {
                id: description
                anchors.left: parent.left
                anchors.right: side.visible ? side.left : parent.right
                anchors.rightMargin: side.visible ? Sizes.smallMargin : 0
                spacing: Sizes.minimumMargin
                Text {
                    width: parent.width
                    visible: card.disabled
                    wrapMode: Text.WordWrap
                    text: card.disabled ? installerData.GetComponentDisabledReasonFull(card.row) : ""
                    font.family: Fonts.clear
                    font.pointSize: Math.max(1, Sizes.font.xs)
                    color: Colors.warning
                }
                ArbitraryHtmlText {
                    width: parent.width
                    html: card.descriptionHtml
                    font.family: Fonts.clear
                    font.pointSize: Math.max(1, Sizes.font.xs)
                    color: Colors.subtext
                }
            }

            Column {
                id: side
                readonly property bool showUpgrade: card.showUpgrade
                visible: showUpgrade || card.required.length > 0 || card.optional.length > 0
                anchors.right: parent.right
                width: parent.width * 0.4
                spacing: Sizes.minimumMargin

                Rectangle {
                    visible: side.showUpgrade
                    width: parent.width
                    height: upgradeText.implicitHeight + 2 * Sizes.minimumMargin
                    color: Colors.upgradeMessageBackground
                    Text {
                        id: upgradeText
                        anchors.fill: parent
                        anchors.margins: Sizes.minimumMargin
                        wrapMode: Text.WordWrap
                        text: Texts.upgradeNote(card.upgradedVersions)
                        font.family: Fonts.clear
                        font.pointSize: Math.max(1, Sizes.font.xxs)
                        color: Colors.text
                    }
                }
                Text {
                    visible: card.required.length > 0
                    text: Texts.requiredDependencies
                    font.family: Fonts.clear
                    font.pointSize: Math.max(1, Sizes.font.xs)
                    font.bold: true
                    color: Colors.text
                }
                Repeater {
                    model: card.required
                    delegate: ComponentDependency {
                        required property var modelData
                        width: side.width
                        component: modelData
                        cardRow: card.row
                        selectable: false
                        refresh: card.refresh
                        onFocusedElement: function(item) { card.focusedElement(item) }
                    }
                }
                Item {
                    visible: card.required.length > 0 && card.optional.length > 0
                    width: 1
                    height: 10
                }
                Text {
                    visible: card.optional.length > 0
                    text: Texts.optionalDependencies
                    font.family: Fonts.clear
                    font.pointSize: Math.max(1, Sizes.font.xs)
                    font.bold: true
                    color: Colors.text
                }
                Repeater {
                    model: card.optional
                    delegate: ComponentDependency {
                        required property var modelData
                        width: side.width
                        component: modelData
                        cardRow: card.row
                        refresh: card.refresh
                        onFocusedElement: function(item) { card.focusedElement(item) }
                    }
                }
            }
        }
    }
}
