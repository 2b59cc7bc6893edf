import QtQuick
import QtQuick.Window
import "Constants"

// A restricted-HTML text laid out as paragraphs of word and link items: a link is focusable with Tab and
// opens on a click, Space, Enter or Return; the link "internal_action" asks the owner instead of opening.
// model: a list model with a "Words" role (an HTML text model), or an array of token lists.
Column {
    id: htmlText

    property var model
    // Rows of the model drawn in bold (the entries of a list).
    property var listedParagraphs: []
    property int fontSize: Sizes.font.s
    property color textColor: Colors.text

    signal internalActionRequested()
    // A link got the focus at that height: the owner may scroll it into view.
    signal focusAt(real y, real height)

    function activate(url) {
        if (url === "internal_action")
            internalActionRequested()
        else
            installerData.OpenExternalUrl(url)
    }

    spacing: Sizes.minimumMargin

    Repeater {
        model: htmlText.model

        delegate: Flow {
            id: paragraph
            required property int index
            required property var modelData
            readonly property var words: modelData && modelData.Words !== undefined ? modelData.Words : modelData
            readonly property bool listed: htmlText.listedParagraphs.indexOf(index) >= 0

            width: htmlText.width
            spacing: 0

            Repeater {
                model: paragraph.words

                delegate: Text {
                    id: token
                    required property var modelData
                    readonly property bool isLink: modelData.Url !== ""

                    text: modelData.UserText + " "
                    textFormat: Text.PlainText
                    font.family: Fonts.clear
                    font.pointSize: Math.max(1, htmlText.fontSize)
                    font.bold: paragraph.listed
                    color: !isLink ? htmlText.textColor : linkMouse.containsMouse ? Colors.linkHover : Colors.link
                    activeFocusOnTab: isLink
                    onActiveFocusChanged: {
                        if (activeFocus) {
                            const position = mapToItem(htmlText, 0, 0)
                            htmlText.focusAt(position.y, height)
                        }
                    }
                    Accessible.role: isLink ? Accessible.Link : Accessible.StaticText
                    Accessible.name: modelData.UserText
                    Accessible.onPressAction: if (isLink) htmlText.activate(modelData.Url)
                    Keys.onReturnPressed: if (isLink) htmlText.activate(modelData.Url)
                    Keys.onEnterPressed: if (isLink) htmlText.activate(modelData.Url)
                    Keys.onSpacePressed: if (isLink) htmlText.activate(modelData.Url)

                    FocusIndicator {
                        target: token
                    }
                    MouseArea {
                        id: linkMouse
                        anchors.fill: parent
                        enabled: token.isLink
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: htmlText.activate(token.modelData.Url)
                    }
                }
            }
        }
    }
}
