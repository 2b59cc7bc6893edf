import QtQuick
import QtQuick.Controls
import "Constants"

// The licence agreement of the current product, with "Save as..." and a close button.
PopupBase {
    id: popup

    property string eulaText: installerData.GetEULAText()

    signal saveDialogRequested(bool show)

    // Where the focus was when the popup opened, to go back there when the keyboard closes it.
    property Item focusBeforeOpening: null
    property bool closedWithMouse: false

    onAboutToShow: {
        closedWithMouse = false
        focusBeforeOpening = window ? window.activeFocusItem : null
    }
    onOpened: {
        mouseHelper.RestoreCursor()
        if (keyboardControl)
            saveButton.forceActiveFocus()
    }
    onClosed: {
        if (closedWithMouse || !window)
            return
        window.keyboardControl = true
        if (focusBeforeOpening)
            focusBeforeOpening.forceActiveFocus()
    }

    function save() {
        if (Qt.platform.os === "osx" && saveDialog.item)
            saveDialog.item.openIn(installerData.GetUserHomeFolder())
        else
            saveDialogRequested(true)
    }

    Connections {
        target: installerData
        function onCurrentProductChanged() { popup.eulaText = installerData.GetEULAText() }
    }

    Item {
        width: parent.width
        height: Math.max(title.implicitHeight, closeButton.height)
        PopupText {
            id: title
            width: parent.width - closeButton.width
            text: Texts.eulaTitle
            font.pointSize: Math.max(1, Sizes.font.xxl)
            font.bold: true
        }
        InstallerToolButton {
            id: closeButton
            objectName: "eulaCloseButton"
            anchors.right: parent.right
            icon: "qrc:/img/cross-32x32.png"
            accessibleName: AccessibleNames.closeEula
            KeyNavigation.tab: saveButton
            KeyNavigation.backtab: saveButton
            Keys.forwardTo: [eulaScroll]
            callback: function() {
                popup.closedWithMouse = clickingWithMouse
                popup.close()
                installerData.ReportEULAShown()
            }
        }
    }
    Rectangle {
        width: parent.width
        height: Math.max(100, (popup.parent ? popup.parent.height : 400) * 0.6)
        color: Colors.header
        InstallerScrollview {
            id: eulaScroll
            objectName: "eulaScroll"
            anchors.fill: parent
            anchors.margins: Sizes.minimumMargin
            // The text wraps to the visible width and the content ends where the text ends: without
            // both, the flickable takes the unwrapped width and scrolls sideways and past the end.
            contentWidth: availableWidth
            contentHeight: eulaBody.height
            // The keys read on in the text wherever the focus is in the popup; opened with the mouse, the
            // text itself has the focus.
            focus: true
            Keys.onPressed: function(event) { event.accepted = eulaScroll.scrollByKey(event.key) }
            ArbitraryHtmlText {
                id: eulaBody
                objectName: "eulaText"
                width: eulaScroll.availableWidth
                html: popup.eulaText
                font.family: Fonts.clearLight
                font.pointSize: Math.max(1, Sizes.font.s)
            }
        }
    }

    buttons: [
        InstallerTextButton {
            id: printButton
            visible: false
            text: Texts.printButton
        },
        InstallerTextButton {
            id: saveButton
            objectName: "eulaSaveButton"
            text: Texts.saveAs
            enabled: installerData.EULAProvided
            KeyNavigation.tab: printButton.visible ? printButton : closeButton
            KeyNavigation.backtab: closeButton
            Keys.forwardTo: [eulaScroll]
            callback: function() { popup.save() }
        }
    ]

    // Only macOS asks for the file through the system's dialog.
    Loader {
        id: saveDialog
        active: Qt.platform.os === "osx"
        source: "qrc:/qml/SystemFileDialog.qml"
        onLoaded: {
            item.title = Texts.saveAs
            item.saving = true
            item.nameFilters = [Texts.documentFilter.arg(installerData.GetEulaFileExtension())]
            item.chosen.connect(function(file) { installerData.SaveEulaAs(file.toString()) })
        }
    }
}
