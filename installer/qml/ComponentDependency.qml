import QtQuick
import Bramo.InstallerEnums 1.0
import "Constants"

// One dependency inside an expanded card: its own check box, sizes, description and status.
Item {
    id: entry

    property var component: null
    property int cardRow: -1
    property bool selectable: true
    property int refresh: 0

    readonly property bool disabled: { refresh; return component ? installerData.IsComponentDisabled(component) : false }
    readonly property bool selected: { refresh; return component ? installerData.IsComponentSelected(component) : false }
    readonly property bool installed: { refresh; return component ? installerData.IsComponentInstalled(component) : false }
    readonly property bool upgrading: { refresh; return component ? installerData.GetUpgradedComponentVersions(component).length > 0 : false }
    readonly property string size: { refresh; return !component ? ""
                                 : component.GetInclusiveSizeText(installerData.CurrentMode === InstallMode.Download) }

    signal focusedElement(Item item)

    implicitHeight: column.implicitHeight

    function toggle() {
        if (!selectable || disabled || !component)
            return
        if (selected)
            installerData.TryDeselectComponentByData(component, [cardRow])
        else
            installerData.SelectComponentByData(component, [cardRow])
    }

    Row {
        id: column
        width: parent.width
        spacing: Sizes.minimumMargin

        InstallerCheckBox {
            id: box
            checked: entry.selected
            disabled: !entry.selectable
            rootDisabled: entry.disabled
            radioButtonStyle: entry.component ? entry.component.IsMutuallyExclusive() : false
            accessibleName: entry.component ? entry.component.GetName() : ""
            onClicked: entry.toggle()
            onActiveFocusChanged: if (activeFocus) entry.focusedElement(box)
        }
        Column {
            width: parent.width - box.width - (status.visible ? status.width + parent.spacing : 0) - parent.spacing
            Text {
                width: parent.width
                text: entry.component ? entry.component.GetName() : ""
                wrapMode: Text.WordWrap
                font.family: Fonts.clear
                font.pointSize: Math.max(1, Sizes.font.xs)
                color: Colors.text
                MouseArea {
                    anchors.fill: parent
                    cursorShape: entry.selectable && !entry.disabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: entry.toggle()
                }
            }
            Text {
                width: parent.width
                text: !entry.component ? ""
                    : entry.selected ? Texts.selectedComponentProperties.arg(entry.component.GetVersion()).arg(entry.size)
                    : Texts.unselectedComponentProperties.arg(entry.component.GetVersion())
                elide: Text.ElideRight
                font.family: Fonts.clear
                font.pointSize: Math.max(1, Sizes.font.xxs)
                color: Colors.subtext
            }
            ArbitraryHtmlText {
                width: parent.width
                visible: html !== ""
                html: entry.component ? entry.component.GetHtmlDescription() : ""
                font.family: Fonts.clear
                font.pointSize: Math.max(1, Sizes.font.xxs)
                color: Colors.subtext
            }
            Text {
                width: parent.width
                visible: entry.disabled
                wrapMode: Text.WordWrap
                text: entry.disabled ? Texts.disabledComponentHeader.arg(installerData.GetComponentDisabledReasonBrief(entry.component)) : ""
                font.family: Fonts.clear
                font.pointSize: Math.max(1, Sizes.font.xxs)
                color: Colors.warning
            }
        }
        ComponentStatus {
            id: status
            installed: entry.installed
            selected: entry.selected
            upgrading: entry.upgrading
        }
    }
}
