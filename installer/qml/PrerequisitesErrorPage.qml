import QtQuick
import "Constants"

// The problems a check found on the way through the wizard, under the step chart that marks where.
ContentBase {
    id: page

    Steps {
        id: steps
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        problemAfterCurrentStep: true
    }

    PrerequisiteErrors {
        anchors.top: steps.bottom
        anchors.topMargin: Sizes.smallMargin
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}
