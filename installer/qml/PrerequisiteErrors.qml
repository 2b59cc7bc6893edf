import QtQuick
import "Constants"

// The prerequisite problems of the last check: the critical ones first, then the warnings, one box each.
// The lists follow the facade, which announces them anew after every check.
InstallerScrollview {
    id: view

    // Per entry its title and message as paragraphs of words and links: a manifest's markup shows as text.
    readonly property var critical: installerData.CriticalPrerequisiteTexts
    readonly property var warnings: installerData.WarningPrerequisiteTexts

    component Heading: Text {
        width: parent.width
        wrapMode: Text.WordWrap
        font.family: Fonts.clear
        font.pointSize: Math.max(1, Sizes.font.xxl)
        font.bold: true
    }

    component Entry: Rectangle {
        property var paragraphs: []
        width: parent.width
        height: body.implicitHeight + 2 * Sizes.smallMargin
        color: Colors.prerequisiteBackground
        InstallerHtmlText {
            id: body
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: Sizes.smallMargin
            anchors.rightMargin: Sizes.smallMargin
            model: parent.paragraphs
            // The title.
            listedParagraphs: [0]
            fontSize: Sizes.font.m
            textColor: Colors.text
        }
    }

    Column {
        width: view.width - Sizes.scrollbarWidth
        spacing: Sizes.minimumMargin

        Heading {
            objectName: "criticalsHeader"
            visible: view.critical.length > 0
            text: Texts.criticalsHeader
            color: Colors.warning
            Accessible.name: AccessibleNames.criticalsHeader
        }
        Repeater {
            model: view.critical
            delegate: Entry {
                required property var modelData
                objectName: "criticalEntry"
                paragraphs: modelData
            }
        }

        Item {
            width: 1
            height: Sizes.minimumMargin
            visible: view.critical.length > 0 && view.warnings.length > 0
        }

        Heading {
            objectName: "warningsHeader"
            visible: view.warnings.length > 0
            text: Texts.warningsHeader
            color: Colors.text
            Accessible.name: AccessibleNames.warningsHeader
        }
        Repeater {
            model: view.warnings
            delegate: Entry {
                required property var modelData
                objectName: "warningEntry"
                paragraphs: modelData
            }
        }
    }
}
