pragma Singleton
import QtQuick

// The two faces of the brand font, as family names for font.family.
QtObject {
    readonly property FontLoader regular: FontLoader { source: "qrc:/fonts/BramoClear_Rg.ttf" }
    readonly property FontLoader light: FontLoader { source: "qrc:/fonts/BramoClear_Lt.ttf" }

    readonly property string clear: regular.name
    readonly property string clearLight: light.name
}
