import QtQuick
import QtQuick.Controls
import "Constants"

// A scroll view that can bring a focused item into view: scrollTo moves the content, over 300 ms, so that
// the item's bottom is visible, never past the end, and does nothing when everything fits.
ScrollView {
    id: view

    clip: true

    function scrollTo(baseY, itemY, itemHeight) {
        const flickable = contentItem
        if (!flickable || flickable.contentHeight <= height)
            return
        const bottom = baseY + itemY + itemHeight
        let target = flickable.contentY
        if (bottom > flickable.contentY + height)
            target = bottom - height
        else if (baseY + itemY < flickable.contentY)
            target = baseY + itemY
        target = Math.max(0, Math.min(target, flickable.contentHeight - height))
        scrollAnimation.to = target
        scrollAnimation.restart()
    }

    // Scrolls as a text area does for the arrow, page and Home/End keys; false for any other key.
    function scrollByKey(key) {
        const flickable = contentItem
        if (!flickable)
            return false
        const page = Math.max(Sizes.scrollStep, flickable.height - Sizes.scrollStep)
        const end = Math.max(0, flickable.contentHeight - flickable.height)
        let target
        switch (key) {
        case Qt.Key_Down: target = flickable.contentY + Sizes.scrollStep; break
        case Qt.Key_Up: target = flickable.contentY - Sizes.scrollStep; break
        case Qt.Key_PageDown: target = flickable.contentY + page; break
        case Qt.Key_PageUp: target = flickable.contentY - page; break
        case Qt.Key_End: target = end; break
        case Qt.Key_Home: target = 0; break
        default: return false
        }
        scrollAnimation.stop()
        flickable.contentY = Math.max(0, Math.min(target, end))
        return true
    }

    NumberAnimation {
        id: scrollAnimation
        target: view.contentItem
        property: "contentY"
        duration: 300
    }
}
