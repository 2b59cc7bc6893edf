import QtQuick

// An empty page until its own content arrives.
ContentBase {
}
