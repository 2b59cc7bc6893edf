#pragma once

#include "bootstrapper/ui/window/Page.h"

#include <cstdint>

namespace BramoInstaller::Bootstrapper::UI {

class NavigationButton;
class ProgressWidget;

/// Shown while the steps run: the downloaded bytes against the total, and the installation's percent.
class ProgressPage : public Page
{
    Q_OBJECT

public:
    ProgressPage(ScaleRecord* style, Bootstrapper& controller, QWidget* parent = nullptr);

    void ApplyMetrics() override;

    ProgressWidget* GetDownloadRow() const { return downloadRow; }
    ProgressWidget* GetInstallationRow() const { return installationRow; }
    NavigationButton* GetCancelButton() const { return cancelButton; }
    HeaderWidget* GetProductHeader() const { return productHeader; }

protected:
    QWidget* CreateHeader() override;
    QWidget* CreateFooter() override;
    QWidget* CreateMainSection() override;

private Q_SLOTS:
    void showDownloadProgress(qint64 sizeByte);
    void showInstallationProgress(int percentage);

private:
    ProgressWidget* downloadRow = nullptr;
    ProgressWidget* installationRow = nullptr;
    qint64 totalDownloadSize = 0;
    NavigationButton* cancelButton = nullptr;
    HeaderWidget* productHeader = nullptr;
};

} // namespace BramoInstaller::Bootstrapper::UI
