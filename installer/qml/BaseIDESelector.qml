import QtQuick
import "Constants"

// One IDE's block: its title in the IDE's colour, an optional description and the body that the
// configuration drives (the versions found on the machine, or the choice of a path).
Rectangle {
    id: block

    property string title
    property color titleColor: Colors.text
    property string description
    // The body component's file: "AutoDetectedIDEConfiguration.qml" or "ManualIDEConfiguration.qml".
    property string body
    property var configuration: null

    function firstFocusItem() { return bodyLoader.item ? bodyLoader.item.firstFocusItem() : null }
    function lastFocusItem() { return bodyLoader.item ? bodyLoader.item.lastFocusItem() : null }

    color: Colors.ideSelectorBackground
    height: column.implicitHeight + 2 * Sizes.smallMargin

    Column {
        id: column
        x: Sizes.smallMargin
        y: Sizes.smallMargin
        width: parent.width - 2 * Sizes.smallMargin
        spacing: Sizes.minimumMargin

        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            text: block.title
            font.family: Fonts.clear
            font.pointSize: Math.max(1, Sizes.font.xxl)
            color: block.titleColor
        }
        Text {
            width: parent.width
            visible: block.description !== ""
            wrapMode: Text.WordWrap
            text: block.description
            font.family: Fonts.clear
            font.pointSize: Math.max(1, Sizes.font.s)
            color: Colors.subtext
        }
        Loader {
            id: bodyLoader
            width: parent.width
            source: block.body !== "" ? "qrc:/qml/" + block.body : ""
            onLoaded: item.configuration = Qt.binding(function() { return block.configuration })
        }
    }
}
