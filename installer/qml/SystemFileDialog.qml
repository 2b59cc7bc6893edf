import QtQuick
import Qt.labs.platform 1.1 as Platform

// The system's file dialog, which the pages use on macOS only: opens in a folder, reports the chosen file.
Item {
    id: dialogItem

    property string title
    property bool saving: false
    property var nameFilters: []

    signal chosen(url file)

    function openIn(folder) {
        if (folder.toString() !== "")
            dialog.folder = folder
        dialog.open()
    }

    visible: false

    Platform.FileDialog {
        id: dialog
        title: dialogItem.title
        fileMode: dialogItem.saving ? Platform.FileDialog.SaveFile : Platform.FileDialog.OpenFile
        nameFilters: dialogItem.nameFilters
        onAccepted: dialogItem.chosen(dialog.file)
    }
}
