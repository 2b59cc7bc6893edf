import QtQuick
import "Constants"

// The component selection of a custom installation, a modification or an offline package.
ContentBase {
    id: page

    function firstItemInFocusChain() { return selector.firstFocusItem() }

    Steps {
        id: steps
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
    }

    ToolSelector {
        id: selector
        anchors.top: steps.bottom
        anchors.topMargin: Sizes.midMargin
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}
