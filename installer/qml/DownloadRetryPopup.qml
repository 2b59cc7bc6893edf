import QtQuick
import QtQuick.Controls
import "Constants"

// A file that could not be downloaded: quit, or try again where the run stopped.
PopupBase {
    id: popup

    property string url
    // What the server answered; 0 when it answered nothing.
    property int httpStatus: 0

    signal quitRequested()
    signal retryChosen()

    closePolicy: Popup.NoAutoClose
    onOpened: {
        if (keyboardControl)
            retryButton.forceActiveFocus()
    }

    PopupText {
        text: Texts.failedToDownloadFile
        font.pointSize: Math.max(1, Sizes.font.l)
        font.bold: true
        color: Colors.confirmationText
    }
    Row {
        width: parent.width
        spacing: Sizes.minimumMargin
        ScaledImage {
            id: alert
            source: "qrc:/img/alert-triangle-48x48.png"
        }
        Text {
            width: parent.width - alert.width - parent.spacing
            text: popup.url
            wrapMode: Text.WrapAnywhere
            maximumLineCount: 3
            elide: Text.ElideMiddle
            font.family: Fonts.clear
            font.pointSize: Math.max(1, Sizes.font.m)
            color: Colors.text
        }
    }
    PopupText {
        objectName: "downloadFailureReason"
        visible: popup.httpStatus > 0
        text: Texts.serverAnsweredHttpStatus.arg(popup.httpStatus)
    }

    buttons: [
        InstallerTextButton {
            text: Texts.quitButton
            isSecondaryAction: true
            callback: function() {
                popup.close()
                popup.quitRequested()
            }
        },
        InstallerTextButton {
            id: retryButton
            text: Texts.retryButton
            callback: function() {
                popup.close()
                installerData.ResumeInstallation()
                popup.retryChosen()
            }
        }
    ]
}
