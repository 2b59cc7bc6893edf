import QtQuick
import QtQuick.Window
import "Constants"

// The versions found on the machine: a check box for each complete one, and below them each version that
// cannot be integrated, greyed, with the reason. The marks are the engine's: a toggle asks the engine, and
// the mark follows its change signal.
Column {
    id: body

    // {types: [{supported, unsupported, reasons, isSelected(version), setSelected(version, selected),
    // displayName(version)}]}
    property var configuration: null
    // Bumped per type when the engine reports a changed selection.
    property var revisions: [0, 0]

    readonly property var entries: {
        const list = []
        const types = configuration ? configuration.types : []
        for (let t = 0; t < types.length; ++t) {
            for (let i = 0; i < types[t].supported.length; ++i)
                list.push({type: t, version: types[t].supported[i], supported: true, reason: ""})
        }
        for (let t = 0; t < types.length; ++t) {
            for (let i = 0; i < types[t].unsupported.length; ++i)
                list.push({type: t, version: types[t].unsupported[i], supported: false,
                           reason: types[t].reasons[i] || ""})
        }
        return list
    }

    function firstFocusItem() { return repeater.count > 0 && entries[0].supported ? repeater.itemAt(0).box : null }
    function lastFocusItem() {
        for (let i = repeater.count - 1; i >= 0; --i) {
            if (entries[i].supported)
                return repeater.itemAt(i).box
        }
        return null
    }
    function bump(type) {
        const next = revisions.slice()
        ++next[type]
        revisions = next
    }

    spacing: Sizes.minimumMargin

    Connections {
        target: installerData
        function onSelectedVisualStudioVersionsChanged() { body.bump(0) }
        function onSelectedVisualStudioBuildToolsVersionsChanged() { body.bump(1) }
    }

    Repeater {
        id: repeater
        model: body.entries

        delegate: Row {
            id: row
            required property var modelData
            required property int index
            readonly property var type: body.configuration.types[modelData.type]
            readonly property string label: modelData.supported
                                            ? type.displayName(modelData.version)
                                            : type.displayName(modelData.version) + " (%1)".arg(modelData.reason)
            property alias box: check

            function toggle() {
                if (row.modelData.supported)
                    row.type.setSelected(row.modelData.version, !check.checked)
            }

            spacing: Sizes.minimumMargin

            InstallerCheckBox {
                id: check
                objectName: "ideVersion" + row.modelData.type + "-" + row.modelData.version
                anchors.verticalCenter: parent.verticalCenter
                disabled: !row.modelData.supported
                activeFocusOnTab: row.modelData.supported
                checked: row.modelData.supported && body.revisions[row.modelData.type] >= 0
                         && row.type.isSelected(row.modelData.version)
                accessibleName: row.label
                onClicked: row.toggle()
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: body.width - check.width - row.spacing
                wrapMode: Text.WordWrap
                text: row.label
                font.family: Fonts.clear
                font.pointSize: Math.max(1, Sizes.font.s)
                color: row.modelData.supported ? Colors.text : Colors.subtext
                Accessible.ignored: true
                MouseArea {
                    anchors.fill: parent
                    enabled: row.modelData.supported
                    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: check.toggle()
                }
            }
        }
    }
}
