import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Bramo.InstallerEnums 1.0
import "Constants"

// A running action: the verification or download bar, the operation bar and, while installing or
// modifying, the components with the one being worked on.
ContentBase {
    id: page

    readonly property int mode: installerData.CurrentMode
    readonly property bool listShown: mode === InstallMode.Install || mode === InstallMode.Modify
    // Where the run stands, kept by the presenter: a page loaded again in the middle of a run shows it too.
    readonly property var run: installerData.RunProgress
    readonly property bool completed: run.ended === true && run.succeeded === true
    // A run that ended otherwise (cancelled) has nothing left to show in progress.
    readonly property bool stoppedShort: run.ended === true && run.succeeded !== true

    function headerText() {
        if (completed)
            return Texts.actionCompleted
        switch (mode) {
        case InstallMode.Download: return Texts.downloadingInProgress
        case InstallMode.Install: return Texts.installationInProgress
        case InstallMode.Remove: return Texts.removalInProgress
        case InstallMode.Modify: return Texts.modificationInProgress
        case InstallMode.Repair: return Texts.repairInProgress
        case InstallMode.Update: return Texts.downloadingProductUpdate
        default: return "UnknownMode"
        }
    }

    // Until the first file is checked or fetched the bar says that the run is getting ready.
    function preparationText() {
        if (run.preparation === "check")
            return run.preparationPercentage >= 100 ? Texts.verificationCompleted
                                                    : Texts.verifyingFile.arg(run.preparationFile)
        if (run.preparation === "download")
            return "%1 %2".arg(Texts.downloaded).arg(Texts.portionFormat.arg(run.downloaded).arg(run.downloadTotal))
        return Texts.preparing
    }

    function preparationRightText() {
        if (run.preparationShowsPercentage)
            return "%1%".arg(Math.floor(run.preparationPercentage))
        return run.speed === "" ? "" : Texts.bytesPerSecond.arg(run.speed)
    }

    Connections {
        target: installerData
        function onFileDownloadFailed(url, httpStatus) {
            retryPopup.url = url
            retryPopup.httpStatus = httpStatus
            retryPopup.open()
        }
    }

    Steps {
        id: steps
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
    }

    Column {
        id: bars
        anchors.top: steps.bottom
        anchors.topMargin: Sizes.midMargin
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Sizes.progressWidgetMargin
        anchors.rightMargin: Sizes.progressWidgetMargin
        spacing: Sizes.smallMargin
        visible: !page.stoppedShort

        Text {
            objectName: "progressHeader"
            text: page.headerText()
            font.family: Fonts.clear
            font.pointSize: Math.max(1, Sizes.font.l)
            color: Colors.text
        }
        ProgressWidget {
            id: preparation
            objectName: "preparationBar"
            width: parent.width
            leftText: page.preparationText()
            rightText: page.preparationRightText()
            progressPercentage: page.run.preparationPercentage
            visible: page.mode !== InstallMode.Remove
        }
        Text {
            objectName: "retryNote"
            width: parent.width
            visible: installerData.DownloadRetrying && preparation.visible
            text: Texts.downloadRetrying
            font.family: Fonts.clear
            font.pointSize: Math.max(1, Sizes.font.s)
            color: Colors.warning
            wrapMode: Text.WordWrap
        }
        ProgressWidget {
            id: operation
            objectName: "operationBar"
            width: parent.width
            // Empty while no operation runs: the run is getting ready for the next one.
            leftText: page.run.operationMessage === "" ? Texts.preparing : page.run.operationMessage
            progressPercentage: page.run.operationPercentage
            visible: page.mode !== InstallMode.Update
            rightText: "%1%".arg(Math.floor(progressPercentage))
        }
    }

    // The list scrolls by itself: inside a scroll view it would be a child of the view's own flickable,
    // sized by nothing, and show its first row alone.
    ListView {
        id: list
        objectName: "operationList"
        visible: page.mode !== InstallMode.Download && !page.stoppedShort
        anchors.top: bars.bottom
        anchors.topMargin: Sizes.smallMargin
        anchors.left: bars.left
        anchors.right: bars.right
        anchors.bottom: parent.bottom
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        model: page.listShown ? installerData.SelectedComponents : null
        spacing: Sizes.minimumMargin
        delegate: Row {
            id: operationRow
            required property var model
            required property int index
            readonly property bool done: model.IsInstalled === true
            readonly property bool running: model.IsBeingInstalled === true
            // The row being worked on is brought into view.
            onRunningChanged: if (running) ListView.view.positionViewAtIndex(index, ListView.Contain)
            spacing: Sizes.minimumMargin
            height: Math.max(Sizes.sizeProgressOverview, label.implicitHeight)
            Item {
                width: Sizes.sizeProgressOverview
                height: Sizes.sizeProgressOverview
                anchors.verticalCenter: parent.verticalCenter
                ScaledImage {
                    objectName: "operationDone"
                    anchors.centerIn: parent
                    visible: operationRow.done && !operationRow.running
                    source: "qrc:/img/check-mark-48x48.png"
                    width: parent.width
                    height: parent.height
                    fillMode: Image.PreserveAspectFit
                }
                ProgressCircle {
                    objectName: "operationRunning"
                    anchors.centerIn: parent
                    visible: operationRow.running
                    size: Sizes.sizeProgressOverview
                    lineThickness: Sizes.lineThicknessProgressOverview
                    fillValue: 0.3
                    spinning: operationRow.running
                }
            }
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                text: operationRow.model.Name
                font.family: Fonts.clear
                font.pointSize: Math.max(1, Sizes.font.s)
                color: Colors.text
            }
        }
    }

    DownloadRetryPopup {
        id: retryPopup
        onQuitRequested: page.quitRequested(true)
        onRetryChosen: page.actionRequested("download retried", null)
    }
}
