import QtQuick
import "Constants"

// What will happen to an installed or upgraded component: kept, removed or replaced.
Row {
    id: status

    property bool installed: false
    property bool selected: false
    property bool upgrading: false

    readonly property string icon: installed && selected ? "package-installed"
                                 : installed ? "package-uninstall"
                                 : upgrading && selected ? "package-replace" : ""
    visible: icon !== ""
    spacing: Sizes.minimumMargin / 2

    ScaledImage {
        anchors.verticalCenter: parent.verticalCenter
        source: status.icon === "" ? "" : "qrc:/img/" + status.icon + "-48x48.png"
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: status.installed && status.selected ? Texts.installed
            : status.installed ? Texts.willBeUninstalled : Texts.willBeUpgraded
        font.family: Fonts.clear
        font.pointSize: Math.max(1, Sizes.font.xxs)
        color: Colors.subtext
    }
}
