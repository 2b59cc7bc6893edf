import QtQuick
import QtQuick.Window
import "Constants"

// Eight resize handles of a frameless window (four corners, four edges). They work only while the window
// is windowed and never make it smaller than its minimum size.
Item {
    id: borders

    property var window: Window.window
    readonly property int handle: Sizes.resizeHandleSize
    readonly property bool active: window && window.visibility === Window.Windowed

    anchors.fill: parent

    component Handle: MouseArea {
        property int edges: 0
        enabled: borders.active
        hoverEnabled: true
        onPressed: borders.window.startSystemResize(edges)
    }

    Handle { x: 0; y: 0; width: borders.handle; height: borders.handle
             edges: Qt.LeftEdge | Qt.TopEdge; cursorShape: Qt.SizeFDiagCursor }
    Handle { x: borders.width - borders.handle; y: 0; width: borders.handle; height: borders.handle
             edges: Qt.RightEdge | Qt.TopEdge; cursorShape: Qt.SizeBDiagCursor }
    Handle { x: 0; y: borders.height - borders.handle; width: borders.handle; height: borders.handle
             edges: Qt.LeftEdge | Qt.BottomEdge; cursorShape: Qt.SizeBDiagCursor }
    Handle { x: borders.width - borders.handle; y: borders.height - borders.handle
             width: borders.handle; height: borders.handle
             edges: Qt.RightEdge | Qt.BottomEdge; cursorShape: Qt.SizeFDiagCursor }
    Handle { x: borders.handle; y: 0; width: borders.width - 2 * borders.handle; height: borders.handle
             edges: Qt.TopEdge; cursorShape: Qt.SizeVerCursor }
    Handle { x: borders.handle; y: borders.height - borders.handle
             width: borders.width - 2 * borders.handle; height: borders.handle
             edges: Qt.BottomEdge; cursorShape: Qt.SizeVerCursor }
    Handle { x: 0; y: borders.handle; width: borders.handle; height: borders.height - 2 * borders.handle
             edges: Qt.LeftEdge; cursorShape: Qt.SizeHorCursor }
    Handle { x: borders.width - borders.handle; y: borders.handle
             width: borders.handle; height: borders.height - 2 * borders.handle
             edges: Qt.RightEdge; cursorShape: Qt.SizeHorCursor }
}
