import QtQuick
import Bramo.InstallerEnums 1.0
import "Constants"

// The step chart above the wizard pages: one circle per visible step of the page sequence, the current
// one larger, joined by a line that runs on to the edge where steps are hidden.
Item {
    id: chart

    property bool problemAfterCurrentStep: false
    readonly property var steps: installerData.WizardSteps
    readonly property int count: stepsRepeater.count
    readonly property real slot: count > 0 ? width / count : width
    readonly property int current: steps ? steps.CurrentStep : -1
    readonly property int firstVisible: steps ? steps.GetFirstVisible() : 0
    readonly property int currentRow: current - firstVisible

    implicitHeight: Sizes.currentStepDiameter + Sizes.smallMargin + Sizes.font.xs * 4

    onWidthChanged: {
        if (steps && Sizes.stepWidth > 0)
            steps.SetMaximumVisibleSteps(Math.floor(width / Sizes.stepWidth))
    }

    function stepColor(index, state) {
        const normal = state === PageState.Normal
        if (index < chart.current)
            return normal ? Colors.pastStep : Colors.pastDisabledStep
        if (index === chart.current)
            return normal ? Colors.currentStep : Colors.currentDisabledStep
        return normal ? Colors.futureStep : Colors.futureDisabledStep
    }

    Rectangle {
        id: line
        readonly property bool hiddenBefore: chart.firstVisible > 0
        readonly property bool hiddenAfter: chart.steps
                                            && chart.firstVisible + chart.count < chart.steps.CountAllSteps()
        x: hiddenBefore ? 0 : chart.slot / 2
        width: (hiddenAfter ? chart.width : chart.slot * (chart.count - 0.5)) - x
        y: Sizes.currentStepDiameter / 2 - height / 2
        height: 2
        color: Colors.stepLine
        visible: chart.count > 1 || (chart.count > 0 && (hiddenBefore || hiddenAfter))
    }

    Repeater {
        id: stepsRepeater
        model: chart.steps

        delegate: Item {
            id: step
            required property int index
            required property var model
            readonly property int stepIndex: model.StepIndex
            readonly property bool isCurrent: stepIndex === chart.current
            readonly property var configuration: PageConfigurator.getConfiguration(model.Step)
            readonly property string name: configuration ? configuration.stepName : ""

            x: chart.slot * index
            width: chart.slot
            height: chart.height

            Rectangle {
                id: circle
                objectName: "stepCircle" + step.index
                width: step.isCurrent ? Sizes.currentStepDiameter : Sizes.stepDiameter
                height: width
                radius: width / 2
                anchors.horizontalCenter: parent.horizontalCenter
                y: (Sizes.currentStepDiameter - height) / 2
                color: chart.stepColor(step.stepIndex, step.model.StepState)

                Text {
                    anchors.centerIn: parent
                    text: step.stepIndex + 1
                    color: Colors.primaryButtonText
                    font.family: Fonts.clear
                    font.pointSize: Math.max(1, Sizes.font.xl)
                    Accessible.ignored: true
                }
            }

            Text {
                anchors.top: circle.bottom
                anchors.topMargin: Sizes.minimumMargin + (Sizes.currentStepDiameter - circle.height) / 2
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: step.name
                color: Colors.text
                font.family: Fonts.clear
                font.pointSize: Math.max(1, Sizes.font.xs)
            }

            // On the page's own colour, so that the step line does not run through the text. Between the
            // current circle and the next, the text wraps where a narrow window leaves too little room.
            Rectangle {
                id: problemMarker
                objectName: "problemMarker"
                readonly property real room: chart.slot - Sizes.currentStepDiameter / 2 - Sizes.stepDiameter / 2
                                             - 2 * Sizes.minimumMargin
                visible: step.isCurrent && chart.problemAfterCurrentStep
                x: parent.width / 2 + chart.slot / 2 - width / 2
                y: (Sizes.currentStepDiameter - height) / 2
                width: marker.width + Sizes.minimumMargin
                height: marker.height
                color: Colors.body
                Row {
                    id: marker
                    anchors.centerIn: parent
                    spacing: Sizes.minimumMargin / 2
                    ScaledImage {
                        id: markerIcon
                        anchors.verticalCenter: parent.verticalCenter
                        source: "qrc:/img/alert-triangle-48x48.png"
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(markerText.advanceWidth + 1,
                                        Math.max(0, problemMarker.room - markerIcon.width - marker.spacing
                                                 - Sizes.minimumMargin))
                        wrapMode: Text.WordWrap
                        text: Texts.prerequisiteCheck
                        color: Colors.warning
                        font: markerText.font
                    }
                    TextMetrics {
                        id: markerText
                        text: Texts.prerequisiteCheck
                        font.family: Fonts.clear
                        font.pointSize: Math.max(1, Sizes.font.xs)
                    }
                }
            }
        }
    }
}
