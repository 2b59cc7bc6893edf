import QtQuick
import "Constants"

// "Software Installer v.X" at the right of a footer: on one line when it fits in availableWidth, else on
// two; hidden without a version.
Item {
    id: version

    property real availableWidth: width
    readonly property string versionText: installerData.GetInstallerVersion()
    readonly property bool oneLine: name.implicitWidth + number.implicitWidth <= availableWidth
    readonly property real twoLineWidth: Math.max(name.implicitWidth, number.implicitWidth)

    visible: versionText !== ""
    implicitWidth: oneLine ? name.implicitWidth + number.implicitWidth
                           : twoLineWidth
    implicitHeight: oneLine ? Math.max(name.implicitHeight, number.implicitHeight)
                            : name.implicitHeight + number.implicitHeight

    Text {
        id: name
        anchors.right: version.oneLine ? number.left : parent.right
        anchors.bottom: version.oneLine ? parent.bottom : number.top
        text: Texts.softwareInstaller
        color: Colors.subtext
        font.family: Fonts.clear
        font.pointSize: Math.max(1, Sizes.font.xs)
    }
    Text {
        id: number
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        text: Texts.installerVersion.arg(version.versionText)
        color: Colors.subtext
        font.family: Fonts.clear
        font.pointSize: Math.max(1, Sizes.font.xs)
    }
}
