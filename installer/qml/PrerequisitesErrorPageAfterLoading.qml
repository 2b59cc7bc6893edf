import QtQuick
import "Constants"

// The problems found right after the product was loaded, before any step of the wizard.
ContentBase {
    PrerequisiteErrors {
        anchors.fill: parent
    }
}
