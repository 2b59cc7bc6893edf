import QtQuick
import QtQuick.Shapes
import "Constants"

// A white area in a 1-pixel dashed frame (dash 7, gap 2).
Rectangle {
    id: frame

    color: Colors.dashedFrameBackground

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: Colors.dashedFrame
            strokeWidth: 1
            fillColor: "transparent"
            strokeStyle: ShapePath.DashLine
            dashPattern: [7, 2]
            startX: 0.5; startY: 0.5
            PathLine { x: frame.width - 0.5; y: 0.5 }
            PathLine { x: frame.width - 0.5; y: frame.height - 0.5 }
            PathLine { x: 0.5; y: frame.height - 0.5 }
            PathLine { x: 0.5; y: 0.5 }
        }
    }
}
