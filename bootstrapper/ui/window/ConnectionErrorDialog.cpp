#include "bootstrapper/ui/window/ConnectionErrorDialog.h"

#include "bootstrapper/BootstrapperStrings.h"
#include "bootstrapper/ui/window/NavigationButton.h"
#include "core/strings/UserVisibleStringsBase.h"

#include <QVBoxLayout>

namespace BramoInstaller::Bootstrapper::UI {

ConnectionErrorDialog::ConnectionErrorDialog(const QString& message, QWidget* parent)
    : PopupDialog(message, parent),
      okButton(new NavigationButton(
          Core::UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageButtonOk), this))
{
    GetLayout()->addWidget(okButton, 0, Qt::AlignHCenter);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::hide);
}

} // namespace BramoInstaller::Bootstrapper::UI
