import QtQuick
import QtQuick.Controls
import "Constants"

// Where an IDE that cannot be detected lies: the user's own installation at a path, the embedded one, or
// none. The engine checks a path when it is written and reports a rejection, shown under the field.
Column {
    id: body

    // {name, customTitle, customDescription, skipTitle, skipDescription, pathLabel, embeddedAvailable,
    // customSource, embeddedSource, noneSource, path(), setPath(path), source(), setSource(source), error()}
    property var configuration: null

    readonly property bool onMac: Qt.platform.os === "osx"
    readonly property int source: configuration ? configuration.source() : -1
    readonly property bool custom: configuration !== null && source === configuration.customSource
    readonly property string path: configuration ? stripFileScheme(configuration.path()) : ""
    readonly property string error: configuration ? configuration.error() : ""

    // A drive path keeps nothing of the scheme, a root path keeps its leading slash.
    function stripFileScheme(text) {
        if (!text.startsWith("file:///"))
            return text
        return text.substring(Qt.platform.os === "windows" ? 8 : 7)
    }
    function firstFocusItem() { return customChoice.box }
    function lastFocusItem() { return skipChoice.box }
    function choose(value) {
        if (configuration)
            configuration.setSource(value)
    }
    function writePath(text) {
        if (configuration && text !== body.path)
            configuration.setPath(text)
    }

    spacing: Sizes.minimumMargin

    component Choice: Row {
        id: choice
        property alias box: radio
        property string title
        property string description
        property int value
        spacing: Sizes.minimumMargin
        InstallerCheckBox {
            id: radio
            objectName: choice.objectName !== "" ? choice.objectName + "Box" : ""
            radioButtonStyle: true
            checked: body.source === choice.value
            accessibleName: choice.title
            onClicked: body.choose(choice.value)
        }
        Column {
            width: body.width - radio.width - choice.spacing
            spacing: Sizes.minimumMargin / 2
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: choice.title
                font.family: Fonts.clear
                font.pointSize: Math.max(1, Sizes.font.m)
                color: Colors.text
                Accessible.ignored: true
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: radio.toggle()
                }
            }
            Text {
                width: parent.width
                visible: choice.description !== ""
                wrapMode: Text.WordWrap
                textFormat: Text.RichText
                text: choice.description
                font.family: Fonts.clear
                font.pointSize: Math.max(1, Sizes.font.xs)
                color: Colors.subtext
            }
        }
    }

    Choice {
        id: customChoice
        objectName: body.configuration ? body.configuration.name + "CustomChoice" : ""
        title: body.configuration ? body.configuration.customTitle : ""
        description: body.configuration ? body.configuration.customDescription : ""
        value: body.configuration ? body.configuration.customSource : -1
    }

    Row {
        id: pathRow
        x: customChoice.box.width + customChoice.spacing
        width: body.width - x
        spacing: Sizes.minimumMargin

        Text {
            id: pathLabel
            anchors.verticalCenter: parent.verticalCenter
            text: body.configuration ? body.configuration.pathLabel : ""
            font.family: Fonts.clear
            font.pointSize: Math.max(1, Sizes.font.xs)
            font.bold: true
            color: body.custom ? Colors.text : Colors.subtext
        }
        TextField {
            id: pathField
            objectName: body.configuration ? body.configuration.name + "PathField" : ""
            anchors.verticalCenter: parent.verticalCenter
            width: pathRow.width - pathLabel.width - pathRow.spacing
                   - (browse.visible ? browse.width + pathRow.spacing : 0)
            text: body.path
            readOnly: !body.custom || body.onMac
            enabled: body.custom
            selectByMouse: true
            font.family: Fonts.clearLight
            font.pointSize: Math.max(1, Sizes.font.xs)
            color: enabled ? Colors.text : Colors.subtext
            Accessible.name: pathLabel.text
            onEditingFinished: {
                if (!readOnly)
                    body.writePath(text)
            }
        }
        InstallerTextButton {
            id: browse
            anchors.verticalCenter: parent.verticalCenter
            visible: body.onMac
            enabled: body.custom
            text: Texts.ellipsis
            callback: function() {
                if (dialogLoader.item)
                    dialogLoader.item.openIn(body.path !== "" ? "file://" + utilitiesHelper.GetPath(body.path) : "")
            }
        }
    }

    Text {
        objectName: body.configuration ? body.configuration.name + "PathError" : ""
        x: pathRow.x
        width: pathRow.width
        visible: body.custom && body.error !== ""
        wrapMode: Text.WordWrap
        text: body.error
        font.family: Fonts.clear
        font.pointSize: Math.max(1, Sizes.font.xs)
        color: Colors.warning
    }

    Choice {
        id: embeddedChoice
        objectName: body.configuration ? body.configuration.name + "EmbeddedChoice" : ""
        visible: body.configuration !== null && body.configuration.embeddedAvailable
        title: Texts.useEmbeddedEclipseTitle
        description: Texts.useEmbeddedEclipseDescription
        value: body.configuration ? body.configuration.embeddedSource : -1
    }

    Choice {
        id: skipChoice
        objectName: body.configuration ? body.configuration.name + "SkipChoice" : ""
        title: body.configuration ? body.configuration.skipTitle : ""
        description: body.configuration ? body.configuration.skipDescription : ""
        value: body.configuration ? body.configuration.noneSource : -1
    }

    // Only macOS chooses the path through the system's dialog.
    Loader {
        id: dialogLoader
        active: body.onMac
        source: "qrc:/qml/SystemFileDialog.qml"
        onLoaded: {
            item.title = Texts.ideSelectionDialogTitle
            item.chosen.connect(function(file) { body.writePath(file.toString()) })
        }
    }
}
