#pragma once

#include "bootstrapper/ui/window/PopupDialog.h"

namespace BramoInstaller::Bootstrapper::UI {

class NavigationButton;
class NavigationButtonSecondAction;

/// Asks whether the user really wants to leave the setup. Yes confirms; No, and Escape, go back.
class ExitConfirmationDialog : public PopupDialog
{
    Q_OBJECT

public:
    ExitConfirmationDialog(const QString& message, QWidget* parent = nullptr);

    NavigationButton* GetNoButton() const { return noButton; }
    NavigationButtonSecondAction* GetYesButton() const { return yesButton; }

Q_SIGNALS:
    void exitConfirmed();
    void exitAborted();

public Q_SLOTS:
    /// Escape closes the dialog as No does: a paused installation must hear that it goes on.
    void reject() override;

private:
    NavigationButton* noButton;
    NavigationButtonSecondAction* yesButton;
};

} // namespace BramoInstaller::Bootstrapper::UI
