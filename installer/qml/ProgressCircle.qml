import QtQuick
import QtQuick.Shapes
import "Constants"

// A ring with an arc from the top, clockwise, over fillValue (0 to 1) of the circle; while spinning it
// turns once a second.
Item {
    id: circle

    property int size: 100
    property real fillValue: 0
    property int lineThickness: 7
    property bool spinning: false

    RotationAnimation on rotation {
        running: circle.spinning
        from: 0
        to: 360
        duration: 1000
        loops: Animation.Infinite
    }

    width: size
    height: size

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4

        ShapePath {
            strokeColor: Colors.spinnerBackgroundColor
            strokeWidth: circle.lineThickness
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: circle.size / 2; centerY: circle.size / 2
                radiusX: (circle.size - circle.lineThickness) / 2
                radiusY: (circle.size - circle.lineThickness) / 2
                startAngle: 0
                sweepAngle: 360
            }
        }
        ShapePath {
            strokeColor: Colors.spinnerMainColor
            strokeWidth: circle.lineThickness
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: circle.size / 2; centerY: circle.size / 2
                radiusX: (circle.size - circle.lineThickness) / 2
                radiusY: (circle.size - circle.lineThickness) / 2
                startAngle: -90
                sweepAngle: 360 * circle.fillValue
            }
        }
    }
}
