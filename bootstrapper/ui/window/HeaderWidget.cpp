/*
 * Builds the row with the logo, the product name and the close button. The button's click is
 * passed on as closeClicked, so the header itself closes nothing; Page turns that signal into its
 * own exited. setClosingEnabled greys the button out or brings it back.
 */
#include "bootstrapper/ui/window/HeaderWidget.h"

#include "bootstrapper/ui/style/ScaleRecord.h"
#include "bootstrapper/ui/window/AnimatedButton.h"
#include "bootstrapper/ui/window/StyledBackground.h"

#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>

namespace BramoInstaller::Bootstrapper::UI {

HeaderWidget::HeaderWidget(ScaleRecord* style, const QString& productName, QWidget* parent)
    : QWidget(parent), productNameLabel(productName), style(style)
{
    // Return presses it as it presses the pages' buttons.
    closeButton = new AnimatedButton(QString(), this);
    closeButton->setObjectName(QStringLiteral("Close_Button"));
    closeButton->setCursor(Qt::PointingHandCursor);

    // Drawn at twice the density: 103 by 60 logical pixels, sharp on high-density screens.
    QPixmap logo(QStringLiteral(":/bramo-logo-206x120.png"));
    logo.setDevicePixelRatio(2.0);
    auto* logoLabel = new QLabel(this);
    logoLabel->setPixmap(logo);

    auto* layout = new QHBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    layout->addWidget(logoLabel);
    layout->addWidget(&productNameLabel);
    layout->addStretch();
    layout->addWidget(closeButton);

    // A member label with a parent: it is destroyed before the QWidget base deletes its children,
    // so it is not deleted twice.
    productNameLabel.setParent(this);
    // The name gets what the other parts leave of the window's width, so a long one wraps instead
    // of pushing the button out. With a window of 800, a logo of 103, padding of 10 and a button
    // of 40 it is 800 - 103 - 10 - 40 - 10 = 637.
    productNameLabel.setFixedWidth(style->Metric(QStringLiteral("windowWidth")) -
                                   logoLabel->sizeHint().width() -
                                   style->Metric(QStringLiteral("hPaddingSmall")) -
                                   style->Metric(QStringLiteral("toolButtonBackgroundWidth")) -
                                   style->Metric(QStringLiteral("hPaddingSmall")));
    productNameLabel.setWordWrap(true);
    productNameLabel.setProperty("TextType", QStringLiteral("Product Name"));

    connect(closeButton, &QPushButton::clicked, this, &HeaderWidget::closeClicked);
}

void HeaderWidget::setClosingEnabled(bool enabled)
{
    closingEnabled = enabled ? 1 : 0;
    closeButton->setEnabled(enabled);
}

void HeaderWidget::paintEvent(QPaintEvent*)
{
    PaintStyledBackground(this);
}

} // namespace BramoInstaller::Bootstrapper::UI
