import QtQuick
import "Constants"

// The cards of the top-level components in as many columns as fit, the order running across the columns.
// Which cards are expanded is kept by row across re-layouts.
Item {
    id: layout

    readonly property var model: installerData.CurrentProductTopLevelComponents
    property var expandedRows: ({})
    // The choices clicked on the cards that the engine has not answered yet, by row. A card shows its click
    // at once, and a further click before the answer acts on what the card shows, not on what the engine
    // said last; once every request is answered the cards show the engine's selection again.
    property var pendingChoices: ({})
    property int requestsInFlight: 0
    property int refresh: 0
    readonly property int count: { refresh; return model ? model.rowCount() : 0 }
    readonly property int columnCount: Math.max(1, Math.min(Math.floor((width + Sizes.smallMargin)
                                                                       / (Sizes.componentPaneMinWidth + Sizes.componentHSpacing)),
                                                            count))
    readonly property real columnWidth: Math.max(Sizes.componentPaneMinWidth,
                                                 (width - (columnCount - 1) * Sizes.componentHSpacing) / columnCount)

    signal focusedElement(Item item)

    implicitHeight: columns.implicitHeight

    function isExpanded(row) { return expandedRows[row] === true }
    function choose(row, selected) {
        const copy = Object.assign({}, pendingChoices)
        copy[row] = selected
        pendingChoices = copy
        ++requestsInFlight
    }
    function requestAnswered() {
        if (requestsInFlight > 0)
            --requestsInFlight
        if (requestsInFlight === 0)
            pendingChoices = ({})
    }
    function setExpanded(row, on) {
        const copy = Object.assign({}, expandedRows)
        copy[row] = on
        expandedRows = copy
    }
    function setAllExpanded(on) {
        const copy = {}
        for (let row = 0; row < count; ++row)
            copy[row] = on
        expandedRows = copy
    }
    function firstFocusItem() {
        const card = cardAt(0)
        return card ? card.firstFocusItem() : null
    }
    function cardAt(row) {
        const column = columnsRepeater.itemAt(row % columnCount)
        return column ? column.cardAt(Math.floor(row / columnCount)) : null
    }

    Connections {
        target: installerData
        function onComponentsSelectionChanged() {
            layout.requestAnswered()
            layout.refresh++
        }
        // A refused deselection is answered with the dependency warning instead.
        function onNotifyAboutDependencies() { layout.requestAnswered() }
        function onComponentsSizesChanged() { layout.refresh++ }
        function onInstallationLocationProcessed() { layout.refresh++ }
    }
    Connections {
        target: layout.model
        function onModelReset() {
            layout.requestsInFlight = 0
            layout.pendingChoices = ({})
            layout.refresh++
        }
        function onRowsInserted() { layout.refresh++ }
        function onRowsRemoved() { layout.refresh++ }
        function onLayoutChanged() { layout.refresh++ }
    }

    Row {
        id: columns
        spacing: Sizes.componentHSpacing

        Repeater {
            id: columnsRepeater
            model: layout.columnCount
            delegate: Column {
                id: column
                required property int index
                width: layout.columnWidth
                spacing: Sizes.smallMargin

                function cardAt(position) { return cardsRepeater.itemAt(position) }

                Repeater {
                    id: cardsRepeater
                    model: {
                        const rows = []
                        for (let row = column.index; row < layout.count; row += layout.columnCount)
                            rows.push(row)
                        return rows
                    }
                    delegate: ExpandableToolPreview {
                        required property int modelData
                        width: column.width
                        model: layout.model
                        row: modelData
                        refresh: layout.refresh
                        expanded: layout.isExpanded(modelData)
                        pendingChoice: layout.pendingChoices[modelData]
                        onSelectionChosen: function(selected) { layout.choose(modelData, selected) }
                        onToggleExpanded: layout.setExpanded(modelData, !expanded)
                        onFocusedElement: function(item) { layout.focusedElement(item) }
                    }
                }
            }
        }
    }
}
