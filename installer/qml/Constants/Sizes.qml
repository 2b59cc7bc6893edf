pragma Singleton
import QtQuick

// Every size of the wizard, in pixels unless said otherwise. Scaled sizes follow the facade's scale factor
// and are 0 while no facade exists (the splash screen).
QtObject {
    id: sizes

    readonly property real scale: typeof installerData !== "undefined" && installerData
                                  ? installerData.GetScaleFactor() : 0
    readonly property var primaryScreen: Qt.application.screens.length > 0 ? Qt.application.screens[0] : null
    readonly property int screenWidth: primaryScreen ? primaryScreen.width : 0
    readonly property int screenHeight: primaryScreen ? primaryScreen.height : 0

    readonly property int toolButtonWidth: 30 * scale
    readonly property int toolButtonHeight: 30 * scale
    readonly property int minimumMargin: 10 * scale
    readonly property int smallMargin: 20 * scale
    readonly property int largeMargin: 78 * scale
    readonly property int midMargin: 45 * scale
    readonly property int progressWidgetMargin: 100 * scale
    readonly property int summaryBoxMargin: 32 * scale
    readonly property int installationModeHMargin: 31 * scale
    readonly property int resizeHandleSize: 5
    readonly property int headerHeight: 60 * scale
    readonly property int footerHeight: 55 * scale
    readonly property int separatorWidth: 1 * scale
    readonly property int scrollbarWidth: 8 * scale
    // How far an arrow key scrolls a text: about one line.
    readonly property int scrollStep: 20 * scale
    readonly property int progressBarWidth: 10 * scale
    readonly property int stepDiameter: 40 * scale
    readonly property int currentStepDiameter: 60 * scale
    readonly property int dashLength: 8 * scale
    readonly property int stepWidth: 2 * currentStepDiameter
    readonly property int productIconMaxHeight: 96 * scale
    readonly property int productIconMaxWidth: 180 * scale
    readonly property int buttonHeight: 38 * scale
    readonly property int focusIndicatorPadding: 2 * scale
    readonly property int buttonDefaultMinWidth: 109 * scale
    readonly property int shadowWidth: 3 * scale
    readonly property int shadowHeight: 5 * scale
    readonly property int componentHSpacing: 43 * scale
    readonly property int dashboardProductsSpacing: 24 * scale
    readonly property int componentPaneMinWidth: 500 * scale
    readonly property int elementRadius: 1 * scale
    // Per cent: images are drawn at 100 / imageScaleFactor of their pixel size.
    readonly property int imageScaleFactor: 200
    readonly property int windowDefaultWidth: Math.min(screenWidth, 1280 * scale)
    readonly property int windowDefaultHeight: Math.min(screenHeight, 720 * scale)
    readonly property int windowMinimumWidth: Math.min(screenWidth, 800 * scale)
    readonly property int windowMinimumHeight: Math.min(screenHeight, 720 * scale)
    readonly property int lineThicknessProgressOverview: 3 * scale
    readonly property int sizeProgressOverview: 22 * scale
    readonly property int lineThicknessProductsOverview: 4 * scale
    readonly property int sizeProductsOverview: 26 * scale
    readonly property int lineThicknessComponentsProgress: 6 * scale
    readonly property int sizeComponentsProgress: 52 * scale

    // Font sizes in points.
    readonly property QtObject font: QtObject {
        readonly property int xxs: 8 * sizes.scale
        readonly property int xs: 9 * sizes.scale
        readonly property int s: 10 * sizes.scale
        readonly property int m: 11 * sizes.scale
        readonly property int l: 12 * sizes.scale
        readonly property int xl: 13 * sizes.scale
        readonly property int xxl: 14 * sizes.scale
        readonly property int xxxl: 15 * sizes.scale
        readonly property int xxxxl: 17 * sizes.scale
        readonly property int x5l: 28 * sizes.scale
    }
}
