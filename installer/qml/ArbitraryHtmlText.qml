import QtQuick
import "Constants"

// Rich text with the wizard's link colour; a click on a link opens it outside the installer.
Text {
    property string html

    text: "<style>a:link { color: %1; text-decoration: none; }</style>%2".arg(Colors.link).arg(html)
    textFormat: Text.RichText
    // A word wider than the line (an address, a checksum) breaks where it must instead of running out.
    wrapMode: Text.Wrap
    onLinkActivated: function(link) { installerData.OpenExternalUrl(link) }

    HoverHandler {
        cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
