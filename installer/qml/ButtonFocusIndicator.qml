import QtQuick
import "Constants"

// The focus frame drawn inside a filled button, around its text.
FocusIndicator {
    border.color: Colors.primaryButtonText
}
