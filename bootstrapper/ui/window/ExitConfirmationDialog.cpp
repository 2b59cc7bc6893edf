#include "bootstrapper/ui/window/ExitConfirmationDialog.h"

#include "bootstrapper/BootstrapperStrings.h"
#include "bootstrapper/ui/window/NavigationButton.h"
#include "bootstrapper/ui/window/NavigationButtonSecondAction.h"
#include "core/strings/UserVisibleStringsBase.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace BramoInstaller::Bootstrapper::UI {

using Core::UserVisibleStringsBase;

ExitConfirmationDialog::ExitConfirmationDialog(const QString& message, QWidget* parent)
    : PopupDialog(message, parent),
      noButton(new NavigationButton(
          UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageButtonNo), this)),
      yesButton(new NavigationButtonSecondAction(
          UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageButtonYes), this))
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(yesButton);
    row->addWidget(noButton);
    row->addStretch();
    GetLayout()->addLayout(row);
    // Enter and Space keep the setup: leaving must be chosen on purpose.
    noButton->setDefault(true);
    noButton->setFocus();

    connect(yesButton, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT exitConfirmed();
    });
    connect(noButton, &QPushButton::clicked, this, &ExitConfirmationDialog::reject);
}

void ExitConfirmationDialog::reject()
{
    hide();
    Q_EMIT exitAborted();
}

} // namespace BramoInstaller::Bootstrapper::UI
