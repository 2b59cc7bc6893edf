#pragma once

#include "bootstrapper/steps/StepFailure.h"
#include "bootstrapper/ui/window/Page.h"

class QLabel;

namespace BramoInstaller::Bootstrapper::UI {

class LogFolderDialog;

/// Shown when the installation failed: what failed, where to get help and where the log files are; Close
/// ends the window.
class CriticalErrorPage : public Page
{
    Q_OBJECT

public:
    CriticalErrorPage(ScaleRecord* style, Bootstrapper& controller, QWidget* parent = nullptr);

    /// Says which step failed and, when the step told, why; an empty failure hides the text.
    void ShowFailure(const StepFailure& failure);
    QLabel* GetFailureLabel() const { return failureLabel; }
    /// The box that shows the log folder when no program opened it; null until then.
    LogFolderDialog* GetLogFolderDialog() const { return logFolderDialog; }

protected:
    QWidget* CreateHeader() override;
    QWidget* CreateFooter() override;
    QWidget* CreateMainSection() override;

private Q_SLOTS:
    void openLogFolder(const QString& link);

private:
    QLabel* failureLabel = nullptr;
    LogFolderDialog* logFolderDialog = nullptr;
    QLabel* spacer = nullptr;
};

} // namespace BramoInstaller::Bootstrapper::UI
