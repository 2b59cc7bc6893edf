/*
 * Prepares a test machine's manifest, loads it into the controller and shows the real main window
 * on it. Open and OpenWithoutData differ in whether the load has to succeed; both wait until the
 * window is exposed. UseSteps replaces the installation's steps with scripted ones, and the
 * remaining helpers send input to the window and settle it.
 */
#include "tests/bootstrapper/window/WindowFixture.h"

#include "bootstrapper/steps/StepPlan.h"
#include "bootstrapper/ui/GuiMode.h"
#include "tests/bootstrapper/window/WindowInspection.h"

#include <QApplication>
#include <QFile>
#include <QStackedWidget>
#include <QTest>

namespace BramoInstaller::Bootstrapper::UI {

void WindowFixture::SetUp()
{
    ASSERT_TRUE(machine.IsReady()) << machine.GetError().toStdString();
}

void WindowFixture::TearDown()
{
    window.reset();
    // The sheet belongs to the application and outlives the window, so it is cleared for the next
    // test.
    qApp->setStyleSheet(QString());
}

void WindowFixture::Open(const TestSupport::BootstrapperManifestOptions& options,
                         const std::function<void(QByteArray&)>& edit)
{
    ASSERT_TRUE(machine.WriteManifest(options));
    if (edit) {
        QFile file(machine.ManifestPath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray content = file.readAll();
        edit(content);
        // Reading left the position at the end; shrinking the file to nothing also brings it back
        // to the start.
        file.resize(0);
        file.write(content);
        file.close();
        // Signed only after the edit is written and closed, so that the signature fits the changed
        // content.
        ASSERT_TRUE(machine.Sign(machine.ManifestPath()));
    }
    ASSERT_TRUE(controller.LoadDataFrom(machine.ManifestPath()));
    window = ShowMainWindow(*qApp, controller, scale);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    TestSupport::SettleWindows();
}

void WindowFixture::OpenWithoutData()
{
    // No manifest is written here, so the load has to fail.
    ASSERT_FALSE(controller.LoadDataFrom(machine.ManifestPath()));
    window = ShowMainWindow(*qApp, controller, scale);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    TestSupport::SettleWindows();
}

void WindowFixture::UseSteps(int nth, std::function<void(ActionStep&)> action)
{
    // Shared, so that copies of the factory go on with one count. It starts at 0 and is raised
    // before the comparison, so nth counts from 1: with 4, the first three steps report success
    // and the fourth runs the action, which has to report for itself.
    auto built = std::make_shared<int>(0);
    controller.SetStepFactory([built, nth, action](const PlannedStep& planned, const StepServices&) {
        const bool chosen = ++*built == nth;
        auto step =
            std::make_shared<ActionStep>(planned.unit, planned.share, [chosen, action](ActionStep& step) {
                if (chosen) {
                    action(step);
                } else {
                    step.Report(Core::ReturnCode::Success);
                }
            });
        step->Rename(StepKindName(planned.kind));
        return step;
    });
}

QWidget* WindowFixture::CurrentPage() const
{
    return window->GetPages()->currentWidget();
}

void WindowFixture::PressEscape()
{
    QWidget* target = QApplication::focusWidget();
    // Without a focused widget, an open modal dialog gets the key before the window does.
    if (target == nullptr) {
        target =
            QApplication::activeModalWidget() != nullptr ? QApplication::activeModalWidget() : window.get();
    }
    QTest::keyClick(target, Qt::Key_Escape);
    TestSupport::SettleWindows();
}

void WindowFixture::Click(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    TestSupport::SettleWindows();
}

} // namespace BramoInstaller::Bootstrapper::UI
