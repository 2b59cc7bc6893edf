#pragma once

#include "bootstrapper/Bootstrapper.h"
#include "bootstrapper/ui/style/ScaleRecord.h"
#include "bootstrapper/ui/window/MainWindow.h"
#include "tests/bootstrapper/ActionStep.h"
#include "tests/support/BootstrapperMachine.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class QWidget;

namespace BramoInstaller::Bootstrapper::UI {

/// A shown wizard window over a controller of its own, built as the program builds it, on a machine
/// whose bootstrapper manifest the test writes.
class WindowFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Writes the manifest (changed by edit, if given, and signed again), loads it and shows the window.
    void Open(const TestSupport::BootstrapperManifestOptions& options = {},
              const std::function<void(QByteArray&)>& edit = {});
    /// Shows the window over a controller whose data did not load.
    void OpenWithoutData();
    /// The steps the window's run executes: every step succeeds at once except the nth (1-based), which
    /// runs the action; with nth 0 every step succeeds.
    void UseSteps(int nth, std::function<void(ActionStep&)> action);

    MainWindow& Window() { return *window; }
    QWidget* CurrentPage() const;
    /// Escape to the widget that has the keyboard focus, as a user presses it.
    void PressEscape();
    void Click(QWidget* button);

    TestSupport::BootstrapperMachine machine;
    TestSupport::LogCapture log;
    Bootstrapper controller;
    ScaleRecord scale;
    std::unique_ptr<MainWindow> window;
};

} // namespace BramoInstaller::Bootstrapper::UI
