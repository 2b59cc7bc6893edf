#pragma once

#include "bootstrapper/ui/window/Page.h"

class QProgressBar;
class QPropertyAnimation;
class QTextBrowser;

namespace BramoInstaller::Bootstrapper::UI {

class NavigationButton;

/// Shown when prerequisites failed: each failure as its title and the lines of its description as list
/// items; the user checks again (Refresh) or leaves.
class CriticalPrerequisitePage : public Page
{
    Q_OBJECT

public:
    CriticalPrerequisitePage(ScaleRecord* style, Bootstrapper& controller, QWidget* parent = nullptr);

    void ApplyMetrics() override;

    QTextBrowser* GetMessages() const { return messages; }
    NavigationButton* GetRefreshButton() const { return refreshButton; }
    QProgressBar* GetBusyBar() const { return busyBar; }

protected:
    QWidget* CreateHeader() override;
    QWidget* CreateFooter() override;
    QWidget* CreateMainSection() override;

private Q_SLOTS:
    void updateMessages();

private:
    void ResetBusyBar();

    QTextBrowser* messages = nullptr;
    NavigationButton* refreshButton = nullptr;
    QProgressBar* busyBar = nullptr;
    double fontSize = 13.0;
    QPropertyAnimation* barAnimation = nullptr;
};

} // namespace BramoInstaller::Bootstrapper::UI
