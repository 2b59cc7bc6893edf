import QtQuick
import "Constants"

// The IDE integration page: which Visual Studio versions to integrate with, and where Eclipse and Xcode are.
ContentBase {
    id: page

    function firstItemInFocusChain() { return selector.firstFocusItem() }
    function lastItemInFocusChain() { return selector.lastFocusItem() }
    // Errors of a path typed on an earlier visit belong to that visit.
    function init() { installerData.ClearIDEErrors() }

    Steps {
        id: steps
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
    }

    IDEIntegrationSelector {
        id: selector
        anchors.top: steps.bottom
        anchors.topMargin: Sizes.midMargin
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}
