#pragma once

#include "bootstrapper/ui/window/Page.h"

namespace BramoInstaller::Bootstrapper::UI {

class NavigationButton;

/// The first page: a welcome, and Continue, which starts the prerequisite check.
class WelcomePage : public Page
{
    Q_OBJECT

public:
    WelcomePage(ScaleRecord* style, Bootstrapper& controller, QWidget* parent = nullptr);

    void ApplyMetrics() override;
    NavigationButton* GetContinueButton() const { return continueButton; }

protected:
    QWidget* CreateHeader() override;
    QWidget* CreateFooter() override;
    QWidget* CreateMainSection() override;

private:
    NavigationButton* continueButton = nullptr;
};

} // namespace BramoInstaller::Bootstrapper::UI
