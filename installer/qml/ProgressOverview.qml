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
    // Set once the run has ended well: the header no longer says that it is running.
    property bool completed: false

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

    Connections {
        target: installerData
        function onInstallationProgressChanged(percentage) { operation.progressPercentage = percentage }
        function onInstallOperationMessageChanged(message) { operation.leftText = message }
        function onIntegrityCheckProgressChanged(file, progress) {
            preparation.leftText = progress >= 100 ? Texts.verificationCompleted : Texts.verifyingFile.arg(file)
            preparation.progressPercentage = progress
            preparation.rightText = "%1%".arg(Math.floor(progress))
        }
        function onDownloadProgressChanged(current, total, speed, progress) {
            preparation.leftText = "%1 %2".arg(Texts.downloaded).arg(Texts.portionFormat.arg(current).arg(total))
            preparation.rightText = speed === "" ? "" : Texts.bytesPerSecond.arg(speed)
            preparation.progressPercentage = progress
        }
        function onOperationProgressChanged(progress) {
            preparation.progressPercentage = progress
            preparation.rightText = "%1%".arg(Math.floor(progress))
        }
        function onInstallActionCompleted(product, action, status) {
            page.completed = status === ExecutionStatus.Success || status === ExecutionStatus.SuccessWithFail
        }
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
            // Until the first file is checked or fetched the bar says that the run is getting ready.
            leftText: Texts.preparing
            rightText: "%1%".arg(Math.floor(progressPercentage))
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
            leftText: Texts.preparing
            visible: page.mode !== InstallMode.Update
            rightText: "%1%".arg(Math.floor(progressPercentage))
        }
    }

    // The list scrolls by itself: inside a scroll view it would be a child of the view's own flickable,
    // sized by nothing, and show its first row alone.
    ListView {
        id: list
        objectName: "operationList"
        visible: page.mode !== InstallMode.Download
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
