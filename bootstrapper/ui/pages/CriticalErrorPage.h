#pragma once

#include "bootstrapper/ui/window/Page.h"

namespace BramoInstaller::Bootstrapper::UI {

/// Shown when the installation failed: where to get help and where the log files are; Close ends the
/// window.
class CriticalErrorPage : public Page
{
    Q_OBJECT

public:
    CriticalErrorPage(ScaleRecord* style, Bootstrapper& controller, QWidget* parent = nullptr);

protected:
    QWidget* CreateHeader() override;
    QWidget* CreateFooter() override;
    QWidget* CreateMainSection() override;
};

} // namespace BramoInstaller::Bootstrapper::UI
