import QtQuick

// The base of every content page. The main window knows a page only through these members.
Item {
    // The focus targets for Tab from the close button and Shift+Tab from the minimise button.
    function firstItemInFocusChain() { return null }
    function lastItemInFocusChain() { return null }
    // Called once the page is loaded.
    function init() {}

    // An InstallerPage value.
    signal pageRequested(var pageConfiguration)
    signal nextPageRequested()
    signal previousPageRequested()
    signal quitRequested(bool skipConfirmation)
    signal warningEncountered(string header, string body, bool copiable)
    // "show EULA", "download retried", or "product action" with {product, action, text}.
    signal actionRequested(string actionKey, var actionData)
}
