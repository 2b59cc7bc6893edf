#include "bootstrapper/ui/style/StyleMetrics.h"

#include <QFile>
#include <QMap>

namespace BramoInstaller::Bootstrapper::UI {

namespace {

const QMap<QString, int>& Table()
{
    static const QMap<QString, int> table{
        {QStringLiteral("headerHeight"), 60},
        {QStringLiteral("buttonIconHeight"), 24},
        {QStringLiteral("buttonIconWidth"), 24},
        {QStringLiteral("mainWindowFrameWidth"), 2},
        {QStringLiteral("windowWidth"), 521},
        {QStringLiteral("footerHeight"), 60},
        {QStringLiteral("buttonMinWidth"), 60},
        {QStringLiteral("buttonHeight"), 25},
        {QStringLiteral("buttonRadius"), 12},
        {QStringLiteral("buttonHPadding"), 12},
        {QStringLiteral("toolButtonWidth"), 16},
        {QStringLiteral("toolButtonHeight"), 16},
        {QStringLiteral("toolButtonBackgroundWidth"), 30},
        {QStringLiteral("toolButtonBackgroundHeight"), 30},
        {QStringLiteral("mainSectionHeight"), 172},
        {QStringLiteral("scrollWidth"), 10},
        {QStringLiteral("scrollHandleRadius"), 3},
        {QStringLiteral("scrollHandleMinHeight"), 20},
        {QStringLiteral("progressBarHeight"), 10},
        {QStringLiteral("progressBarNarrowHeight"), 3},
        {QStringLiteral("progressBarRadius"), 1},
        {QStringLiteral("exitConfirmationDialogWidth"), 390},
        {QStringLiteral("exitConfirmationDialogHeight"), 200},
        {QStringLiteral("initializationErrorWidgetWidth"), 320},
        {QStringLiteral("initializationErrorWidgetHeight"), 180},
        {QStringLiteral("connectionErrorDialogWidth"), 390},
        {QStringLiteral("connectionErrorDialogHeight"), 200},
        {QStringLiteral("popupBorderWidth"), 2},
        {QStringLiteral("buttoTextnSize"), 13},
        {QStringLiteral("softwareInstallerTextSize"), 13},
        {QStringLiteral("productNameTextSize"), 14},
        {QStringLiteral("heading1Size"), 16},
        {QStringLiteral("subtextSize"), 13},
        {QStringLiteral("bodyTextSize"), 13},
        {QStringLiteral("radioButtonTextSize"), 13},
        {QStringLiteral("hPadding"), 25},
        {QStringLiteral("vPadding"), 10},
        {QStringLiteral("layoutSpacing"), 5},
        {QStringLiteral("hPaddingSmall"), 15},
        {QStringLiteral("vPaddingSmall"), 5},
        {QStringLiteral("buttonTextSize"), 14},
    };
    return table;
}

} // namespace

int StyleMetrics::Value(const QString& name)
{
    return Table().value(name, 0);
}

QStringList StyleMetrics::Names()
{
    // QMap keeps its keys in QString's ordering, which compares UTF-16 code units: case-sensitive.
    return Table().keys();
}

QString StyleMetrics::Substitute(QString styleSheet)
{
    const QMap<QString, int>& table = Table();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        styleSheet.replace(it.key(), QString::number(it.value()) + QStringLiteral("px"), Qt::CaseSensitive);
    }
    return styleSheet;
}

QString StyleMetrics::LoadStyleSheet()
{
    QFile file(QStringLiteral(":/stylesheet.css"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return QString();
    }
    return Substitute(QString::fromUtf8(file.readAll()));
}

} // namespace BramoInstaller::Bootstrapper::UI
