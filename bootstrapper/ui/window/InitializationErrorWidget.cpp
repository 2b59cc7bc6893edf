/*
 * Stacks a wrapped, centred message above an OK button and reports the button's click as
 * okClicked. It does not close anything itself: MainWindow connects the signal to its own close.
 */
#include "bootstrapper/ui/window/InitializationErrorWidget.h"

#include "bootstrapper/BootstrapperStrings.h"
#include "bootstrapper/ui/window/NavigationButton.h"
#include "bootstrapper/ui/window/StyledBackground.h"
#include "core/strings/UserVisibleStringsBase.h"

#include <QLabel>
#include <QVBoxLayout>

namespace BramoInstaller::Bootstrapper::UI {

InitializationErrorWidget::InitializationErrorWidget(const QString& message, QWidget* parent)
    : QWidget(parent), messageLabel(new QLabel(message, this)),
      okButton(new NavigationButton(
          Core::UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageButtonOk), this))
{
    // Wrapping makes the height depend on the width; MainWindow relies on this when it asks
    // heightForWidth for the panel's size.
    messageLabel->setWordWrap(true);
    messageLabel->setAlignment(Qt::AlignCenter);
    messageLabel->setProperty("TextType", QStringLiteral("Body Text"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(25, 25, 25, 25);
    // The stretch of 1 gives spare height to the message, so OK stays at the bottom.
    layout->addWidget(messageLabel, 1);
    layout->addWidget(okButton, 0, Qt::AlignHCenter);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &InitializationErrorWidget::okClicked);
}

void InitializationErrorWidget::paintEvent(QPaintEvent*)
{
    PaintStyledBackground(this);
}

} // namespace BramoInstaller::Bootstrapper::UI
