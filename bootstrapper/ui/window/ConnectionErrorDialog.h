#pragma once

#include "bootstrapper/ui/window/PopupDialog.h"

namespace BramoInstaller::Bootstrapper::UI {

class NavigationButton;

/// Tells the user that the server could not be reached; OK closes it over the proxy page.
class ConnectionErrorDialog : public PopupDialog
{
    Q_OBJECT

public:
    ConnectionErrorDialog(const QString& message, QWidget* parent = nullptr);

    NavigationButton* GetOkButton() const { return okButton; }

private:
    NavigationButton* okButton;
};

} // namespace BramoInstaller::Bootstrapper::UI
