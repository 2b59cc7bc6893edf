import QtQuick
import QtQuick.Controls
import QtQuick.Window
import "Constants"

// The top strip of the main window: the brand logo, the title, and, on a frameless window, the title bar's
// work: dragging moves the window, a double click toggles maximise.
Rectangle {
    id: header

    property string title
    // True while dragging must not move the window (the licence popup is open).
    property bool dragBlocked: false
    // Room kept free at the right for the window buttons.
    property real rightReserve: 0
    property var window: Window.window

    color: Colors.header
    height: Sizes.headerHeight

    ScaledImage {
        id: logo
        anchors.left: parent.left
        anchors.leftMargin: Sizes.smallMargin
        anchors.verticalCenter: parent.verticalCenter
        height: Math.min(sourceSize.height * 100 / Sizes.imageScaleFactor, header.height - Sizes.minimumMargin)
        width: height * sourceSize.width / Math.max(1, sourceSize.height)
        source: "qrc:/img/bramo-logo-206x120.png"
        Accessible.ignored: true
    }

    Text {
        id: titleText
        objectName: "headerTitle"
        anchors.left: logo.right
        anchors.right: parent.right
        anchors.leftMargin: Sizes.smallMargin
        anchors.rightMargin: Math.max(Sizes.smallMargin, header.rightReserve)
        anchors.verticalCenter: parent.verticalCenter
        text: header.title
        horizontalAlignment: Text.AlignHCenter
        maximumLineCount: 2
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        font.family: Fonts.clear
        font.pointSize: Math.max(1, Sizes.font.xxxl)
        color: Colors.headerTitle
        Accessible.role: Accessible.TitleBar
        Accessible.name: header.title

        HoverHandler {
            id: titleHover
        }
        ToolTip.visible: titleText.truncated && titleHover.hovered
        ToolTip.text: header.title
    }

    MouseArea {
        id: dragArea
        anchors.fill: parent
        anchors.margins: Sizes.resizeHandleSize
        property point pressOffset

        onPressed: function(mouse) {
            const cursor = mouseHelper.GetPosition()
            pressOffset = Qt.point(cursor.x - header.window.x, cursor.y - header.window.y)
        }
        onPositionChanged: function(mouse) {
            if (!pressed || header.dragBlocked || header.window.visibility !== Window.Windowed)
                return
            const cursor = mouseHelper.GetPosition()
            header.window.x = cursor.x - pressOffset.x
            header.window.y = cursor.y - pressOffset.y
        }
        onDoubleClicked: {
            if (header.window.visibility === Window.Maximized)
                header.window.showNormal()
            else
                header.window.showMaximized()
        }
    }
}
