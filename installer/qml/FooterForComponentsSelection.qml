import QtQuick

// An empty footer until its own buttons arrive.
FooterBase {
}
