import QtQuick
import "Constants"

// The footers' round back button: once the user-action lock named lockName is taken, accepted() asks for
// the page to go back to.
InstallerIconButton {
    id: button

    property string lockName

    signal accepted()

    objectName: "backButton"
    icon: "qrc:/img/arrow-left-48x48.png"
    accessibleName: AccessibleNames.backIconButton
    callback: function() {
        if (installerExecutor.AcquireUserActionLock(button.lockName))
            button.accepted()
    }
}
