import QtQuick
import "Constants"

// Rich text with the wizard's link colour; a click on a link opens it outside the installer.
Text {
    property string html

    text: "<style>a:link { color: %1; text-decoration: none; }</style>%2".arg(Colors.link).arg(html)
    textFormat: Text.RichText
    wrapMode: Text.WordWrap
    onLinkActivated: function(link) { installerData.OpenExternalUrl(link) }

    HoverHandler {
        cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
