import QtQuick
import QtQuick.Window
import Bramo.InstallerEnums 1.0
import "Constants"

// The IDE blocks that apply: Visual Studio when a complete installation was found, Eclipse and Xcode when
// the selected components support them; a note instead when none applies.
Item {
    id: selector

    // Re-read when the engine detects the installations anew.
    property int detection: 0
    readonly property var completeVisualStudio: { detection; return toArray(installerData.GetCompleteVisualStudioVersions()) }
    readonly property var completeBuildTools: { detection; return toArray(installerData.GetCompleteVisualStudioBuildToolsVersions()) }
    readonly property var incompleteVisualStudio: { detection; return toArray(installerData.GetIncompleteVisualStudioVersions()) }
    readonly property var missingVisualStudio: { detection; return toArray(installerData.GetMissingVisualStudioVersions()) }

    readonly property bool showVisualStudio: completeVisualStudio.length + completeBuildTools.length > 0
    readonly property bool showEclipse: installerData.EclipseSupport
    readonly property bool showXcode: installerData.XCodeSupport
    readonly property bool anyShown: showVisualStudio || showEclipse || showXcode
    readonly property var shownBlocks: [visualStudioBlock, eclipseBlock, xcodeBlock].filter(function(block) {
        return block.visible
    })

    function toArray(list) {
        const result = []
        for (let i = 0; list && i < list.length; ++i)
            result.push(list[i])
        return result
    }
    function repeated(text, count) {
        const result = []
        for (let i = 0; i < count; ++i)
            result.push(text)
        return result
    }

    function firstFocusItem() { return anyShown ? shownBlocks[0].firstFocusItem() : null }
    function lastFocusItem() { return anyShown ? shownBlocks[shownBlocks.length - 1].lastFocusItem() : null }

    readonly property var visualStudioConfiguration: ({
        types: [{
            supported: selector.completeVisualStudio,
            unsupported: selector.incompleteVisualStudio.concat(selector.missingVisualStudio),
            reasons: selector.repeated(Texts.ideFoundButIncomplete, selector.incompleteVisualStudio.length)
                     .concat(selector.repeated(Texts.ideNotFoundOnMachine, selector.missingVisualStudio.length)),
            isSelected: function(version) { return installerData.IsVisualStudioVersionSelected(version) },
            setSelected: function(version, selected) { installerData.SetVisualStudioVersionSelected(version, selected) },
            displayName: function(version) { return installerData.GetVisualStudioName(version) }
        }, {
            supported: selector.completeBuildTools,
            unsupported: [],
            reasons: [],
            isSelected: function(version) { return installerData.IsVisualStudioBuildToolsVersionSelected(version) },
            setSelected: function(version, selected) {
                installerData.SetVisualStudioBuildToolsVersionSelected(version, selected)
            },
            displayName: function(version) { return installerData.GetVisualStudioBuildToolsName(version) }
        }]
    })

    readonly property var eclipseConfiguration: ({
        name: "eclipse",
        customTitle: Texts.eclipseIntegrationTitle,
        customDescription: Texts.eclipseIntegrationDescription.arg(installerData.SupportedEclipseVersions),
        skipTitle: Texts.eclipseSkipIntegrationTitle,
        skipDescription: "",
        pathLabel: Texts.eclipseIDEPath,
        embeddedAvailable: installerData.IsEmbeddedEclipseAvailable(),
        customSource: EclipseSource.Custom,
        embeddedSource: EclipseSource.Embedded,
        noneSource: EclipseSource.None,
        path: function() { return installerData.EclipsePath },
        setPath: function(path) { installerData.EclipsePath = path },
        source: function() { return installerData.EclipseSource },
        setSource: function(source) { installerData.EclipseSource = source },
        error: function() { return installerData.CustomEclipseError }
    })

    readonly property var xcodeConfiguration: ({
        name: "xcode",
        customTitle: Texts.xcodeIntegrationTitle,
        customDescription: Texts.xcodeIntegrationDescription.arg(installerData.SupportedXcodeVersions),
        skipTitle: Texts.xcodeSkipIntegrationTitle,
        skipDescription: Texts.xcodeSkipIntegrationDescription,
        pathLabel: Texts.xcodeIDEPath,
        embeddedAvailable: false,
        customSource: XCodeSource.Custom,
        embeddedSource: -1,
        noneSource: XCodeSource.None,
        path: function() { return installerData.XCodePath },
        setPath: function(path) { installerData.XCodePath = path },
        source: function() { return installerData.XCodeSource },
        setSource: function(source) { installerData.XCodeSource = source },
        error: function() { return installerData.CustomXcodeError }
    })

    Connections {
        target: installerData
        function onDetectedVisualStudioVersionsChanged() { ++selector.detection }
    }

    // A click beside the controls takes the focus, so that a path being edited is written.
    MouseArea {
        anchors.fill: parent
        onClicked: selector.forceActiveFocus()
    }

    // Whatever takes the focus inside the blocks is scrolled into view.
    Connections {
        target: selector.Window.window
        function onActiveFocusItemChanged() {
            const item = selector.Window.window ? selector.Window.window.activeFocusItem : null
            for (let parent = item; parent; parent = parent.parent) {
                if (parent === blocks) {
                    const point = item.mapToItem(blocks, 0, 0)
                    scroll.scrollTo(0, point.y, item.height)
                    return
                }
            }
        }
    }

    Text {
        id: question
        objectName: "ideQuestion"
        visible: selector.anyShown
        width: parent.width
        wrapMode: Text.WordWrap
        text: Texts.selectIDEConfiguraion
        font.family: Fonts.clear
        font.pointSize: Math.max(1, Sizes.font.l)
        font.bold: true
        color: Colors.text
    }

    InstallerScrollview {
        id: scroll
        visible: selector.anyShown
        anchors.top: question.bottom
        anchors.topMargin: Sizes.smallMargin
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: brands.top
        anchors.bottomMargin: Sizes.minimumMargin

        Column {
            id: blocks
            width: scroll.width - Sizes.scrollbarWidth
            spacing: Sizes.smallMargin

            BaseIDESelector {
                id: visualStudioBlock
                objectName: "visualStudioBlock"
                visible: selector.showVisualStudio
                width: parent.width
                title: Texts.visualStudioName
                titleColor: Colors.visualStudioText
                description: Texts.visualStudioIntegrationDescription
                body: "AutoDetectedIDEConfiguration.qml"
                configuration: selector.visualStudioConfiguration
            }
            BaseIDESelector {
                id: eclipseBlock
                objectName: "eclipseBlock"
                visible: selector.showEclipse
                width: parent.width
                title: Texts.eclipseName
                titleColor: Colors.eclipseText
                body: "ManualIDEConfiguration.qml"
                configuration: selector.eclipseConfiguration
            }
            BaseIDESelector {
                id: xcodeBlock
                objectName: "xcodeBlock"
                visible: selector.showXcode
                width: parent.width
                title: Texts.xcodeName
                titleColor: Colors.xcodeText
                body: "ManualIDEConfiguration.qml"
                configuration: selector.xcodeConfiguration
            }
        }
    }

    Text {
        id: brands
        visible: selector.anyShown
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        wrapMode: Text.WordWrap
        text: Texts.otherBrands
        font.family: Fonts.clear
        font.pointSize: Math.max(1, Sizes.font.xs)
        color: Colors.subtext
    }

    Text {
        objectName: "noIntegrationText"
        visible: !selector.anyShown
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        text: selector.incompleteVisualStudio.length + selector.missingVisualStudio.length > 0
              ? Texts.noIntegrationVSIDEFound.arg(installerData.GetSupportedVisualStudioVersionsText())
              : Texts.noIntegrationComponentsSelected
        font.family: Fonts.clear
        font.pointSize: Math.max(1, Sizes.font.l)
        color: Colors.text
    }
}
