import QtQuick
import "Constants"

// What the recommended installation brings: the top-level components, the IDEs it can integrate with,
// where it goes and how much room it needs.
Item {
    id: summary

    readonly property var product: installerData.CurrentProduct
    readonly property var topLevel: installerData.CurrentProductTopLevelComponents
    readonly property var ides: installerData.GetIDEIntegrationList()
    readonly property bool hasComponents: product ? installerData.HasVisibleComponents() : false

    component SummaryText: Text {
        font.family: Fonts.clear
        font.pointSize: Math.max(1, Sizes.font.s)
        color: Colors.text
        wrapMode: Text.WordWrap
    }

    property int revision: 0

    Connections {
        target: summary.topLevel
        function onModelReset() { summary.revision++ }
        function onRowsInserted() { summary.revision++ }
        function onRowsRemoved() { summary.revision++ }
        function onLayoutChanged() { summary.revision++ }
    }

    function componentLines() {
        revision
        const lines = []
        if (!topLevel)
            return lines
        for (let row = 0; row < topLevel.rowCount(); ++row) {
            lines.push(Texts.summaryComponentListItem.arg(topLevel.GetData(row, 256 + 205))
                                                     .arg(topLevel.GetData(row, 256 + 13)))
        }
        return lines
    }

    Text {
        id: title
        text: Texts.summary
        font.family: Fonts.clear
        font.pointSize: Math.max(1, Sizes.font.m)
        font.bold: true
        color: Colors.text
    }

    Rectangle {
        id: box
        anchors.top: title.bottom
        anchors.topMargin: Sizes.minimumMargin
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        color: Colors.white
        border.width: 1
        border.color: Colors.dashedFrame

        Item {
            id: upper
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: separator.top
            anchors.margins: Sizes.summaryBoxMargin
            // The list needs the room more than the line does: with the download-only link and the
            // download size shown (online), the box is at its smallest.
            anchors.bottomMargin: Sizes.minimumMargin

            Column {
                id: included
                anchors.left: parent.left
                anchors.right: ideColumn.visible ? ideColumn.left : parent.right
                anchors.rightMargin: Sizes.midMargin
                height: parent.height
                spacing: Sizes.minimumMargin

                Text {
                    id: includedTitle
                    text: Texts.whatsIncluded
                    font.family: Fonts.clearLight
                    font.pointSize: Math.max(1, Sizes.font.xxl)
                    font.bold: true
                    color: Colors.text
                    Accessible.name: AccessibleNames.whatsIncluded + " " + includedList.lines.join(" ")
                }
                InstallerScrollview {
                    objectName: "summaryComponentView"
                    width: parent.width
                    height: parent.height - includedTitle.height - parent.spacing
                    Column {
                        id: includedList
                        objectName: "summaryComponentList"
                        readonly property var lines: summary.componentLines()
                        width: included.width
                        spacing: Sizes.minimumMargin / 2
                        SummaryText {
                            width: parent.width
                            visible: summary.hasComponents && text !== ""
                            text: summary.product ? summary.product.GetWhatsIncludedTitle() : ""
                            font.bold: true
                        }
                        Repeater {
                            model: summary.hasComponents ? includedList.lines : []
                            delegate: SummaryText {
                                required property string modelData
                                width: includedList.width
                                text: modelData
                            }
                        }
                        SummaryText {
                            width: parent.width
                            visible: !summary.hasComponents
                            text: summary.product ? summary.product.GetDescription() : ""
                        }
                    }
                }
            }

            Column {
                id: ideColumn
                visible: summary.ides.length > 0
                anchors.right: parent.right
                width: Math.max(ideTitle.implicitWidth, ideWidest.implicitWidth)
                height: parent.height
                spacing: Sizes.minimumMargin
                Text {
                    id: ideTitle
                    text: Texts.canIntegrateWith
                    font.family: Fonts.clearLight
                    font.pointSize: Math.max(1, Sizes.font.xxl)
                    font.bold: true
                    color: Colors.text
                }
                SummaryText {
                    id: ideWidest
                    visible: false
                    wrapMode: Text.NoWrap
                    text: summary.ides.reduce((widest, name) => name.length > widest.length ? name : widest, "")
                          .replace(/^/, "\u2022 ")
                }
                InstallerScrollview {
                    width: parent.width
                    height: parent.height - ideTitle.height - parent.spacing
                    Column {
                        Repeater {
                            model: summary.ides
                            delegate: SummaryText {
                                required property string modelData
                                text: "\u2022 " + modelData
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            id: separator
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: lower.top
            anchors.leftMargin: Sizes.summaryBoxMargin
            anchors.rightMargin: Sizes.summaryBoxMargin
            anchors.bottomMargin: Sizes.minimumMargin
            height: 1
            color: Colors.separator
        }

        Item {
            id: lower
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: Sizes.summaryBoxMargin
            height: Math.max(locationColumn.implicitHeight, spaceColumn.implicitHeight)

            Column {
                id: locationColumn
                anchors.left: parent.left
                anchors.right: spaceColumn.left
                anchors.rightMargin: Sizes.midMargin
                SummaryText {
                    text: Texts.installationLocation
                    font.bold: true
                }
                SummaryText {
                    width: parent.width
                    text: installerData.InstallationLocation
                    wrapMode: Text.WrapAnywhere
                }
            }
            Column {
                id: spaceColumn
                anchors.right: parent.right
                SummaryText {
                    text: Texts.requiredSpace
                    font.bold: true
                    Accessible.name: text + " " + (downloadLine.visible ? downloadLine.text + " " : "")
                                     + installLine.text
                }
                SummaryText {
                    id: downloadLine
                    visible: !installerData.ZeroDownloadTotalSize
                    text: Texts.downloadSize + ": " + installerData.DownloadTotalSize
                }
                SummaryText {
                    id: installLine
                    text: Texts.installationSize + ": " + installerData.InstallationSize
                }
            }
        }
    }
}
