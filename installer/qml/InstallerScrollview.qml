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

    NumberAnimation {
        id: scrollAnimation
        target: view.contentItem
        property: "contentY"
        duration: 300
    }
}
