import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Bramo.InstallerEnums 1.0
import "Constants"

// The wizard's window: header, the current page's content and footer from the page table, the window
// buttons of a frameless window and the popups that every page shares. Pages talk to it only through the
// signals of ContentBase and FooterBase.
ApplicationWindow {
    id: mainWindow
    objectName: "mainWindow"

    readonly property bool onMac: Qt.platform.os === "osx"
    // True while the user works with the keyboard; a mouse click clears it.
    property bool keyboardControl: false
    property int currentPage: InstallerPage.Undefined
    property bool dashboardLoaded: currentPage === InstallerPage.Dashboard
    property bool closeConfirmed: false
    property bool wasMaximized: false
    // The product could not be loaded at start for want of its server: the proxy page's retry loads it.
    property bool productPending: false
    readonly property bool actionRunningWithoutRollback: !installerData.RollbackAvailable
                                                         && installerData.InstallActionInProgress

    flags: onMac ? Qt.Window : Qt.Window | Qt.FramelessWindowHint
    width: Sizes.windowDefaultWidth
    height: Sizes.windowDefaultHeight
    minimumWidth: onMac ? Sizes.windowMinimumWidth : 0
    minimumHeight: onMac ? Sizes.windowMinimumHeight : 0
    x: (Screen.width - width) / 2
    y: (Screen.height - height) / 2
    visible: false
    color: Colors.body
    title: onMac ? Texts.macWindowTitle
         : dashboardLoaded || !installerData.CurrentProduct ? Texts.defaultTaskbarName
         : installerData.CurrentProduct.GetName()

    onKeyboardControlChanged: {
        if (!keyboardControl)
            defaultFocus.forceActiveFocus()
    }
    onWidthChanged: clampSize()
    onHeightChanged: clampSize()
    onVisibilityChanged: function(visibility) {
        if (visibility === Window.Minimized)
            return
        if (wasMaximized && (visibility === Window.Windowed || visibility === Window.FullScreen)) {
            showMaximized()
            return
        }
        wasMaximized = visibility === Window.Maximized
    }

    function clampSize() {
        if (onMac)
            return
        const clampedWidth = Math.max(Sizes.windowMinimumWidth, Math.min(width, Screen.width))
        const clampedHeight = Math.max(Sizes.windowMinimumHeight, Math.min(height, Screen.height))
        if (clampedWidth !== width)
            width = clampedWidth
        if (clampedHeight !== height)
            height = clampedHeight
    }

    function productDisplay(product) {
        return product ? Texts.productDisplayFormat.arg(product.GetName()).arg(product.GetVersion()) : ""
    }

    function headerTitle(page) {
        if (page === InstallerPage.Dashboard) {
            return installerData.CurrentInstanceId !== ""
                    ? Texts.installedProductsInstance.arg(installerData.CurrentInstanceId)
                    : Texts.installedProducts
        }
        const product = installerData.CurrentProduct
        if (!product)
            return ""
        if (installerData.CurrentInstanceId !== "")
            return Texts.productDisplayFormatInstance.arg(product.GetName()).arg(product.GetVersion())
                                                     .arg(installerData.CurrentInstanceId)
        return productDisplay(product)
    }

    function setSource(loader, source) {
        // The same file is loaded anew, so that the page always starts from its init().
        if (loader.source.toString() === source)
            loader.source = ""
        loader.source = source
    }

    function loadPageContent(page) {
        const configuration = PageConfigurator.getConfiguration(page)
        if (!configuration) {
            installerExecutor.ReleaseUserActionLock()
            return
        }
        mouseHelper.OverrideCursor(Qt.WaitCursor)
        if (productPending && page !== InstallerPage.Proxy)
            leaveProductPending(page)
        currentPage = page
        header.title = headerTitle(page)
        setSource(contentLoader, configuration.content)
        setSource(footerLoader, configuration.footer)
        installerExecutor.ReleaseUserActionLock()
        mouseHelper.RestoreCursor()
    }

    function loadFirstPage() {
        if (installerExecutor.IsConnectionLost) {
            installerExecutor.SetExitCode(ReturnCode.Error)
            productPending = true
            loadPageContent(InstallerPage.Proxy)
        } else if (!installerExecutor.IsPackageValid) {
            installerExecutor.SetExitCode(ReturnCode.Error)
            loadPageContent(InstallerPage.InstallationFail)
        } else if (installerExecutor.IsAfterLoadingPrerequisitesExists) {
            installerData.ConfigurePageSequenceFromStartup(installerData.CurrentMode)
            installerExecutor.SetExitCode(installerData.CriticalPrerequisites.length > 0 ? ReturnCode.Error
                                                                                         : ReturnCode.Cancel)
            loadPageContent(InstallerPage.PrerequisitesAfterLoading)
        } else {
            installerExecutor.SetExitCode(ReturnCode.Cancel)
            const welcome = installerExecutor.IsProductSpecified && installerData.CurrentMode === InstallMode.Install
            loadPageContent(welcome ? InstallerPage.Welcome : InstallerPage.Dashboard)
        }
    }

    // The reloaded product's first page sets the exit code as the first page of a start does.
    function leaveProductPending(page) {
        productPending = false
        const failed = page === InstallerPage.InstallationFail
                       || (page === InstallerPage.PrerequisitesAfterLoading
                           && installerData.CriticalPrerequisites.length > 0)
        installerExecutor.SetExitCode(failed ? ReturnCode.Error : ReturnCode.Cancel)
    }

    // Tab goes on from the page's last control to the footer's first, and Shift+Tab back, where the page
    // has not chained them itself: the footer's buttons are the page's way on.
    function linkFocusChain() {
        const last = contentLoader.item ? contentLoader.item.lastItemInFocusChain() : null
        const first = footerLoader.item ? footerLoader.item.firstItemInFocusChain() : null
        if (!last || !first)
            return
        if (!last.KeyNavigation.tab)
            last.KeyNavigation.tab = first
        if (!first.KeyNavigation.backtab)
            first.KeyNavigation.backtab = last
    }

    function requestClose(skipConfirmation) {
        closeConfirmed = skipConfirmation
        close()
    }

    function confirmClose() {
        exitConfirmation.close()
        closeConfirmed = true
        close()
    }

    onClosing: function(close) {
        if (actionRunningWithoutRollback) {
            close.accepted = false
            return
        }
        if (dashboardLoaded) {
            return
        }
        if (!closeConfirmed) {
            close.accepted = false
            exitConfirmation.open()
            return
        }
        if (installerData.InstallActionInProgress) {
            close.accepted = false
            closeConfirmed = false
            if (installerExecutor.AcquireUserActionLock("RollbackOnQuit")) {
                exitConfirmation.close()
                installerData.StartRollback()
            }
            return
        }
        installerData.OnMainWindowClosing()
    }

    function openGetStartedGuide() {
        const link = installerData.GetInfoLink(installerData.CurrentProduct)
        if (!installerData.OpenExternalUrl(link))
            showWarning(Texts.cannotOpenUrl, link.toString(), true)
        installerData.OpenGetStartedGuide = false
    }

    function showWarning(headerText, body, copiable) {
        generalWarning.header = headerText
        generalWarning.body = body
        generalWarning.canCopyValue = copiable
        generalWarning.open()
    }

    function reloadToDashboard() {
        installerData.ReloadInstaller()
        loadPageContent(InstallerPage.Dashboard)
    }

    function requestProductAction(data) {
        if (data.action === InstallMode.Remove || data.action === InstallMode.Repair) {
            const removal = data.action === InstallMode.Remove
            actionConfirmation.header = Texts.actionConfirmationHeader.arg(removal ? Texts.removeThisProduct
                                                                                   : Texts.repairThisProduct)
            actionConfirmation.details = removal ? Texts.thisActionCannotBeReversed : ""
            actionConfirmation.confirmText = removal ? Texts.actions.remove : Texts.actions.repair
            actionConfirmation.isRemoval = removal
            actionConfirmation.confirmCallback = function() {
                if (installerExecutor.AcquireUserActionLock(removal ? "RemoveAction" : "RepairAction"))
                    installerData.StartProductAction(data.product, data.action)
            }
            actionConfirmation.open()
            return
        }
        if (installerExecutor.AcquireUserActionLock(data.text + "Action"))
            installerData.StartProductAction(data.product, data.action)
    }

    function onActionRequested(actionKey, actionData) {
        if (actionKey === "show EULA") {
            mouseHelper.OverrideCursor(Qt.WaitCursor)
            eulaPopup.open()
        } else if (actionKey === "product action") {
            requestProductAction(actionData)
        } else if (actionKey === "download retried") {
            // The run goes on, so a question about cancelling it that was open meanwhile is answered.
            exitConfirmation.close()
        }
    }

    function showLocationPopup(show) {
        if (!show) {
            textInput.close()
            return
        }
        const download = installerData.CurrentMode === InstallMode.Download
        textInput.header = download ? Texts.downloadLocation : Texts.installationLocation
        textInput.text = download ? Texts.specifyDownloadDir : Texts.specifyInstallDir
        textInput.buttonText = Texts.ok
        textInput.value = download ? installerData.DownloadLocation : installerData.InstallationLocation
        textInput.callback = function() {
            if (download)
                installerData.DownloadLocation = textInput.value
            else
                installerData.InstallationLocation = textInput.value
        }
        textInput.open()
    }

    function showEulaSaveDialog(show) {
        if (!show) {
            textInput.close()
            return
        }
        textInput.header = Texts.saveFileAs
        textInput.text = Texts.specifyFilename
        textInput.buttonText = Texts.saveButton
        textInput.value = installerData.GetEulaDefaultSavePath()
        textInput.callback = function() {
            const path = textInput.value
            if (!installerData.EulaSaveTargetExists(path)) {
                saveEula(path, false)
                return
            }
            // Replacing the user's own file is the user's call; keeping it is the safe answer.
            actionConfirmation.header = Texts.fileExistsReplace
            actionConfirmation.details = path
            actionConfirmation.confirmText = Texts.replaceButton
            actionConfirmation.isRemoval = true
            actionConfirmation.confirmCallback = function() { saveEula(path, true) }
            actionConfirmation.open()
        }
        textInput.open()
    }

    function saveEula(path, replaceExisting) {
        if (installerData.SaveEulaAs(path, replaceExisting))
            textInput.close()
        else
            showWarning(Texts.saveFileError, path, false)
    }

    function onInstallActionCompleted(product, action, status) {
        loadingPopup.close()
        exitConfirmation.close()
        closeConfirmed = false
        successPopup.cancelled = status === ExecutionStatus.Cancel
        successPopup.mode = action
        const display = productDisplay(product)
        switch (status) {
        case ExecutionStatus.Success:
            showSuccess(action, display)
            break
        case ExecutionStatus.Fail:
        case ExecutionStatus.Rollback:
            loadPageContent(InstallerPage.InstallationFail)
            break
        case ExecutionStatus.SuccessWithFail:
            successWithErrors.messageHeader = Texts.successfulAction.arg(pastTenseAction(action))
            successWithErrors.productDisplay = display
            successWithErrors.mode = action
            successWithErrors.open()
            break
        case ExecutionStatus.Cancel:
            showCancelled(action, display)
            break
        }
    }

    function pastTenseAction(action) {
        switch (action) {
        case InstallMode.Modify: return Texts.actionModified
        case InstallMode.Repair: return Texts.actionRepaired
        case InstallMode.Remove: return Texts.actionRemoved
        case InstallMode.Download: return Texts.actionDownloaded
        default: return Texts.actionInstalled
        }
    }

    function showSuccess(action, display) {
        const headers = {
            [InstallMode.Install]: Texts.successfulInstall, [InstallMode.Modify]: Texts.successfulModify,
            [InstallMode.Repair]: Texts.successfulRepair, [InstallMode.Remove]: Texts.successfulRemove,
            [InstallMode.Download]: Texts.successfulDownload, [InstallMode.Update]: Texts.successfulUpdate
        }
        successPopup.messageHeader = headers[action] || Texts.successfulInstall
        successPopup.productDisplay = display
        successPopup.footerText = action === InstallMode.Update ? Texts.willRestart
                                : installerData.IsRestartRequired() ? Texts.restartCompletesInstallation : ""
        if (action === InstallMode.Download && !installerData.IsActionFromDashboard()) {
            successPopup.functionalButtonText = Texts.quitButton
            successPopup.functionalCallback = function() { requestClose(true) }
        } else if (action === InstallMode.Update) {
            successPopup.functionalButtonText = Texts.installButton
            successPopup.functionalCallback = function() {
                if (installerData.RestartWithUpdate())
                    requestClose(true)
            }
        } else {
            successPopup.functionalButtonText = Texts.goToInstalledProducts
            successPopup.functionalCallback = reloadToDashboard
        }
        successPopup.open()
    }

    function showCancelled(action, display) {
        const headers = {
            [InstallMode.Install]: Texts.installationCancelled, [InstallMode.Modify]: Texts.modificationCancelled,
            [InstallMode.Repair]: Texts.repairCancelled, [InstallMode.Remove]: Texts.removalCancelled,
            [InstallMode.Download]: Texts.downloadCancelled
        }
        successPopup.messageHeader = headers[action] || Texts.installationCancelled
        successPopup.productDisplay = display
        successPopup.footerText = ""
        if (installerData.IsActionFromDashboard()) {
            if (action === InstallMode.Update)
                installerData.ResumeDownloadProductUpdate()
            successPopup.functionalButtonText = Texts.goToInstalledProducts
            successPopup.functionalCallback = reloadToDashboard
        } else {
            successPopup.functionalButtonText = Texts.quitButton
            successPopup.functionalCallback = function() { requestClose(true) }
        }
        if (action !== InstallMode.Update)
            successPopup.open()
    }

    Connections {
        target: installerData
        function onPrerequisitesCheckFailed(afterLoading, isAfterComponents) {
            if (isAfterComponents)
                installerData.OnComponentSelectionMade()
            loadingPopup.close()
            loadPageContent(afterLoading ? InstallerPage.PrerequisitesAfterLoading : InstallerPage.Prerequisites)
        }
        function onPrerequisitesCheckSucceeded(afterLoading, isAfterComponents) {
            if (isAfterComponents)
                installerData.OnComponentSelectionMade()
            else
                onCheckIdeFinished(true)
        }
        function onCheckIdeFinished(isListPrerequisitesEmpty) {
            if (!isListPrerequisitesEmpty)
                return
            loadingPopup.close()
            loadPageContent(installerData.WizardSteps.GoNext())
        }
        function onCanStartInstallation() { installerData.StartInstallation() }
        function onCanResumeInstallation() { installerData.ResumeInstallation() }
        function onInstallActionCompleted(product, action, status) {
            mainWindow.onInstallActionCompleted(product, action, status)
        }
        function onCostlyActionStarted() { loadingPopup.open() }
        function onNotifyAboutDependencies(toRemove, required, recommended) {
            dependencyWarning.toRemove = toRemove
            dependencyWarning.required = required
            dependencyWarning.recommended = recommended
            dependencyWarning.open()
        }
        function onConnectionFailed() {
            loadingPopup.close()
            // The run waits for the connection now, not for an answer to whether to cancel it.
            exitConfirmation.close()
            mainWindow.closeConfirmed = false
            if (mainWindow.currentPage === InstallerPage.Proxy)
                installerExecutor.ReleaseUserActionLock()
            else
                loadPageContent(InstallerPage.Proxy)
        }
        function onConnectionOk() {
            loadingPopup.close()
            if (mainWindow.productPending) {
                installerData.RetryProductLoading()
                return
            }
            loadPageContent(installerData.WizardSteps.GoCurrent())
        }
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        color: Colors.body
        border.width: 1
        border.color: Colors.externalBorder

        Item {
            id: defaultFocus
            focus: true
        }

        Header {
            id: header
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 1
            dragBlocked: mainWindow.onMac || eulaPopup.visible
            rightReserve: windowButtons.visible ? windowButtons.width + Sizes.smallMargin : 0
        }

        Loader {
            id: contentLoader
            objectName: "contentLoader"
            anchors.top: header.bottom
            anchors.bottom: footerLoader.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.topMargin: Sizes.smallMargin
            anchors.bottomMargin: Sizes.smallMargin
            anchors.leftMargin: Sizes.largeMargin
            anchors.rightMargin: Sizes.largeMargin
            Component.onCompleted: mainWindow.loadFirstPage()
            onLoaded: {
                item.init()
                mainWindow.visible = true
                mainWindow.linkFocusChain()
            }
        }

        Connections {
            target: contentLoader.item
            ignoreUnknownSignals: true
            function onPageRequested(page) { mainWindow.loadPageContent(page) }
            function onNextPageRequested() { mainWindow.loadPageContent(installerData.WizardSteps.GoNext()) }
            function onPreviousPageRequested() { mainWindow.loadPageContent(installerData.WizardSteps.GoBack()) }
            function onQuitRequested(skipConfirmation) { mainWindow.requestClose(skipConfirmation) }
            function onWarningEncountered(headerText, body, copiable) {
                mainWindow.showWarning(headerText, body, copiable)
            }
            function onActionRequested(actionKey, actionData) { mainWindow.onActionRequested(actionKey, actionData) }
        }

        Loader {
            id: footerLoader
            objectName: "footerLoader"
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 1
            height: item ? Sizes.footerHeight : 0
            onLoaded: {
                item.init()
                mainWindow.linkFocusChain()
            }
        }

        Connections {
            target: footerLoader.item
            ignoreUnknownSignals: true
            function onPageRequested(page) { mainWindow.loadPageContent(page) }
            function onNextPageRequested() { mainWindow.loadPageContent(installerData.WizardSteps.GoNext()) }
            function onPreviousPageRequested() { mainWindow.loadPageContent(installerData.WizardSteps.GoBack()) }
            function onCurrentPageRequested() { mainWindow.loadPageContent(installerData.WizardSteps.GoCurrent()) }
            function onQuitRequested(skipConfirmation) { mainWindow.requestClose(skipConfirmation) }
            function onWarningEncountered(headerText, body) { mainWindow.showWarning(headerText, body, false) }
            function onLocationChangeRequested(show) { mainWindow.showLocationPopup(show) }
        }

        Row {
            id: windowButtons
            visible: !mainWindow.onMac
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: Sizes.minimumMargin
            anchors.rightMargin: Sizes.minimumMargin
            spacing: Sizes.minimumMargin / 2

            InstallerToolButton {
                id: minimizeButton
                icon: "qrc:/img/window-minimise-32x32.png"
                accessibleName: AccessibleNames.minimizeToolButton
                callback: function() { mainWindow.showMinimized() }
                KeyNavigation.backtab: {
                    const footer = footerLoader.item ? footerLoader.item.lastItemInFocusChain() : null
                    const content = contentLoader.item ? contentLoader.item.lastItemInFocusChain() : null
                    return footer || content || closeButton
                }
            }
            InstallerToolButton {
                id: maximizeButton
                icon: mainWindow.visibility === Window.Windowed ? "qrc:/img/window-maximise-32x32.png"
                                                                : "qrc:/img/window-restore-32x32.png"
                accessibleName: AccessibleNames.maximizeToolButton
                callback: function() {
                    if (mainWindow.visibility === Window.Windowed)
                        mainWindow.showMaximized()
                    else
                        mainWindow.showNormal()
                }
            }
            InstallerToolButton {
                id: closeButton
                icon: "qrc:/img/cross-32x32.png"
                accessibleName: AccessibleNames.closeToolButton
                enabled: !mainWindow.actionRunningWithoutRollback
                callback: function() { mainWindow.close() }
                KeyNavigation.tab: {
                    const content = contentLoader.item ? contentLoader.item.firstItemInFocusChain() : null
                    const footer = footerLoader.item ? footerLoader.item.firstItemInFocusChain() : null
                    return content || footer || minimizeButton
                }
            }
        }

        ResizableBorders {
            visible: !mainWindow.onMac
        }

        // Any click ends keyboard work; the click itself goes on to what lies below.
        MouseArea {
            anchors.fill: parent
            z: 1000
            onPressed: function(mouse) {
                mainWindow.keyboardControl = false
                mouse.accepted = false
            }
        }
    }

    LoadingPopup {
        id: loadingPopup
        x: 0
        y: header.height
        width: mainWindow.width
        height: mainWindow.height - header.height
    }

    DependencyWarningPopup {
        id: dependencyWarning
    }

    EULAPopup {
        id: eulaPopup
        onSaveDialogRequested: function(show) { mainWindow.showEulaSaveDialog(show) }
    }

    SuccessPopup {
        id: successPopup
        onGetStartedRequested: mainWindow.openGetStartedGuide()
        onFinishRequested: mainWindow.requestClose(true)
    }

    SuccessWithErrorsPopup {
        id: successWithErrors
        onGetStartedRequested: mainWindow.openGetStartedGuide()
        onDashboardRequested: mainWindow.reloadToDashboard()
        onFinishRequested: mainWindow.requestClose(true)
        onWarningEncountered: function(headerText, body, copiable) { mainWindow.showWarning(headerText, body, copiable) }
    }

    ExitConfirmationPopup {
        id: exitConfirmation
        onConfirmed: mainWindow.confirmClose()
    }

    ActionConfirmationPopup {
        id: actionConfirmation
    }

    GeneralWarningPopup {
        id: generalWarning
    }

    TextInputPopup {
        id: textInput
    }
}
