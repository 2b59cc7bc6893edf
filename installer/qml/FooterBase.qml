import QtQuick
import QtQuick.Controls
import Bramo.InstallerEnums 1.0
import "Constants"

// The base of every footer: the footer strip, optionally the download or installation location with its
// "Change" link at the left, and the installer version at the right.
Rectangle {
    id: footer

    property bool showLocation: false
    // The rightmost item the derived footer places; the version stays left of it.
    property Item rightmostItem: null
    // The leftmost item of the centre buttons; the location ends before it.
    property Item centreLeftItem: null
    // The rightmost item of the centre buttons; the version starts after it.
    property Item centreRightItem: null
    readonly property bool downloadMode: installerData.CurrentMode === InstallMode.Download
    readonly property bool locationChangeable: downloadMode || !installerData.InstallDirLocked

    // The Change link when the keyboard can reach it: the first of the footer's focus items, left of its
    // buttons.
    function locationFocusItem() {
        return showLocation && changeLink.visible && changeLink.activeFocusOnTab ? changeLink : null
    }
    function firstItemInFocusChain() { return locationFocusItem() }
    function lastItemInFocusChain() { return firstItemInFocusChain() }
    function init() {}

    signal pageRequested(var pageConfiguration)
    signal nextPageRequested()
    signal previousPageRequested()
    signal currentPageRequested()
    signal quitRequested(bool skipConfirmation)
    signal warningEncountered(string header, string body)
    signal locationChangeRequested(bool show)

    function changeLocation() {
        if (!locationChangeable)
            return
        locationChangeRequested(true)
    }

    function showLocationFailure(status, requested, restrictedSymbolsMessage) {
        let reason
        switch (status) {
        case SetLocationStatus.Changed:
            locationChangeRequested(false)
            return
        case SetLocationStatus.FailedNoDirectory: reason = Texts.directoryCannotBeCreated; break
        case SetLocationStatus.FailedInsufficientPermissions: reason = Texts.insufficientPermissions; break
        case SetLocationStatus.NotAllowedSymbolsInPath:
            reason = Texts.restrictedSymbolsInPath.arg(restrictedSymbolsMessage); break
        case SetLocationStatus.FailedDirectoryLocked: reason = Texts.directoryLocked; break
        case SetLocationStatus.FailedDirectoryOccupied: reason = Texts.directoryOccupied; break
        default: reason = Texts.internalError
        }
        warningEncountered(Texts.cannotSetTargetLocation.arg(reason), requested)
    }

    color: Colors.footer
    height: Sizes.footerHeight

    Connections {
        target: installerData
        function onInstallationLocationProcessed(status, previousValue, requestedValue, restrictedSymbolsMessage) {
            if (footer.showLocation && !footer.downloadMode)
                footer.showLocationFailure(status, requestedValue, restrictedSymbolsMessage)
        }
        function onDownloadLocationProcessed(status, requestedValue) {
            if (footer.showLocation && footer.downloadMode)
                footer.showLocationFailure(status, requestedValue, "")
        }
    }

    Column {
        id: location
        visible: footer.showLocation
        anchors.left: parent.left
        anchors.leftMargin: Sizes.largeMargin
        anchors.verticalCenter: parent.verticalCenter
        // As wide as the label or the whole path, whichever is wider, as long as there is room left of the
        // centre buttons.
        width: Math.min(Math.max(labelRow.implicitWidth, locationText.implicitWidth),
                        (footer.centreLeftItem ? footer.centreLeftItem.x : footer.width / 2) - x - Sizes.smallMargin)

        Row {
            id: labelRow
            Text {
                text: footer.downloadMode ? Texts.downloadLocation : Texts.installationLocation
                font.family: Fonts.clear
                font.pointSize: Math.max(1, Sizes.font.xs)
                font.bold: true
                color: Colors.text
            }
            Text {
                visible: changeLink.visible
                text: " | "
                font.family: Fonts.clear
                font.pointSize: Math.max(1, Sizes.font.xs)
                color: Colors.subtext
            }
            Text {
                id: changeLink
                objectName: "footerChangeLink"
                visible: !installerData.IsRecommendedInstallation
                text: Texts.change
                font.family: Fonts.clear
                font.pointSize: Math.max(1, Sizes.font.xs)
                color: !footer.locationChangeable ? Colors.linkDisabled
                     : changeMouse.containsMouse ? Colors.linkHover : Colors.locationChange
                activeFocusOnTab: footer.locationChangeable
                Accessible.role: Accessible.Link
                Accessible.name: AccessibleNames.change
                Accessible.onPressAction: footer.changeLocation()
                Keys.onReturnPressed: footer.changeLocation()
                Keys.onEnterPressed: footer.changeLocation()
                Keys.onSpacePressed: footer.changeLocation()

                FocusIndicator {
                    target: changeLink
                }
                MouseArea {
                    id: changeMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: footer.locationChangeable ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: footer.changeLocation()
                }
                ToolTip.visible: !footer.locationChangeable && changeMouse.containsMouse
                ToolTip.text: Texts.installDirLockedTooltip
            }
        }
        Text {
            id: locationText
            objectName: "footerLocationText"
            width: parent.width
            text: footer.downloadMode ? installerData.DownloadLocation : installerData.InstallationLocation
            elide: Text.ElideMiddle
            font.family: Fonts.clear
            font.pointSize: Math.max(1, Sizes.font.xs)
            color: Colors.text

            MouseArea {
                id: locationMouse
                anchors.fill: parent
                hoverEnabled: true
            }
            ToolTip.visible: locationText.truncated && locationMouse.containsMouse
            ToolTip.text: locationText.text
        }
    }

    InstallerVersion {
        id: version
        readonly property real leftBound: footer.centreRightItem
                                          ? footer.centreRightItem.x + footer.centreRightItem.width
                                          : location.visible ? location.x + location.width : 0
        // In a narrow window the version comes closer to the edge rather than run under the centre buttons.
        readonly property bool crowded: footer.centreRightItem !== null
                                        && footer.width - Sizes.largeMargin - leftBound - 2 * Sizes.smallMargin
                                           < twoLineWidth
        anchors.right: footer.rightmostItem ? footer.rightmostItem.left : parent.right
        anchors.rightMargin: footer.rightmostItem || crowded ? Sizes.smallMargin : Sizes.largeMargin
        anchors.verticalCenter: parent.verticalCenter
        availableWidth: (footer.rightmostItem ? footer.rightmostItem.x : footer.width - anchors.rightMargin)
                        - leftBound - 2 * Sizes.smallMargin
    }
}
