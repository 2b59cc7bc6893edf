import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Bramo.InstallerEnums 1.0
import "Constants"

// The dashboard: a card per installed product, the update check at the bottom left and the installer's
// version at the bottom right. What a card asks for goes to the main window (actions that need a
// confirmation), to the engine (an update) or outside the installer (links).
ContentBase {
    id: page

    readonly property var products: installerData.InstalledProducts
    readonly property int productCount: products ? products.installedProductsCount : 0

    function init() {
        installerData.SetActionFromDashboard()
        installerData.ProductUpdatesCheckInProgress = true
        // Coming back by keyboard (from a completion popup), the work goes on from the first card's actions.
        const first = cards.count > 0 && cards.itemAt(0) ? cards.itemAt(0).mainFocusItem() : null
        if (first && Window.window && Window.window.keyboardControl)
            first.forceActiveFocus()
    }
    function firstItemInFocusChain() {
        return cards.count > 0 && cards.itemAt(0) ? cards.itemAt(0).firstItemInFocusChain() : null
    }
    function lastItemInFocusChain() {
        const last = cards.count > 0 ? cards.itemAt(cards.count - 1) : null
        return last ? last.lastItemInFocusChain() : null
    }

    function openLink(product, url) {
        const link = url !== "" ? url : installerData.GetInfoLink(product).toString()
        mouseHelper.OverrideCursor(Qt.WaitCursor)
        const opened = installerData.OpenExternalUrl(link)
        mouseHelper.RestoreCursor()
        if (!opened)
            page.warningEncountered(Texts.cannotOpenUrl, link, true)
    }
    function requestUpdate(product) {
        if (!installerExecutor.AcquireUserActionLock("ProductUpdateAction"))
            return
        installerData.DownloadProductUpdate(product)
        page.nextPageRequested()
    }

    InstallerScrollview {
        id: scroll
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottomBar.top
        anchors.bottomMargin: Sizes.minimumMargin
        contentWidth: availableWidth

        Column {
            id: list
            width: scroll.availableWidth - Sizes.scrollbarWidth
            spacing: Sizes.dashboardProductsSpacing
            // Room for the focus frames of the cards' first and last items.
            topPadding: Sizes.focusIndicatorPadding
            bottomPadding: Sizes.focusIndicatorPadding

            Repeater {
                id: cards
                model: page.products
                delegate: Product {
                    required property int index
                    // The roles' names start with a capital, which a required property cannot.
                    required property var model
                    objectName: "productCard" + index
                    width: list.width
                    product: model.ProductData
                    links: model.ProductLinks
                    versions: model.Versions
                    updateInfo: model.UpdateInfo
                    row: index
                    isLast: index === cards.count - 1
                    onUpdateRequested: function(product) { page.requestUpdate(product) }
                    onLinkRequested: function(product, url) { page.openLink(product, url) }
                    onActionRequested: function(product, action, text) {
                        page.actionRequested("product action", {product: product, action: action, text: text})
                    }
                    onVersionChosen: function(row, version) { page.products.SetVersion(row, version) }
                    onItemFocused: function(item) {
                        const place = item.mapToItem(list, 0, 0)
                        scroll.scrollTo(0, place.y, item.height)
                    }
                }
            }
        }
    }

    Text {
        objectName: "noProductsText"
        anchors.centerIn: scroll
        visible: page.productCount === 0
        text: Texts.noProductsInstalled
        font.family: Fonts.clear
        font.pointSize: Math.max(1, Sizes.font.xl)
        color: Colors.subtext
    }

    Item {
        id: bottomBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.max(updateCheck.height, version.implicitHeight)

        Row {
            id: updateCheck
            objectName: "updateCheckIndicator"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: Sizes.minimumMargin
            visible: installerData.ProductUpdatesCheckInProgress
            height: visible ? spinner.height : 0

            ProgressCircle {
                id: spinner
                size: Sizes.sizeProductsOverview
                lineThickness: Sizes.lineThicknessProductsOverview
                fillValue: 0.3
                spinning: updateCheck.visible
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Texts.checkingForUpdates
                font.family: Fonts.clear
                font.pointSize: Math.max(1, Sizes.font.s)
                color: Colors.subtext
            }
        }

        InstallerVersion {
            id: version
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: implicitWidth
            height: implicitHeight
            availableWidth: bottomBar.width - updateCheck.width - Sizes.smallMargin
        }
    }
}
