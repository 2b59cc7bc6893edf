/*
 * Runs the window around the stack of pages and keeps the exit state. The constructor creates
 * pages and dialogs and connects them to the controller, or shows just an error panel if the
 * manifest did not load. After that the controller's signals choose the current page. Leaving goes
 * through the current page's exited signal to the exit dialog, whose answer is wired differently
 * before and after the installation starts. The handlers set exitState before they call close,
 * since closeEvent accepts without changing it.
 */
#include "bootstrapper/ui/window/MainWindow.h"

#include "bootstrapper/Bootstrapper.h"
#include "bootstrapper/BootstrapperStrings.h"
#include "bootstrapper/ui/pages/CriticalErrorPage.h"
#include "bootstrapper/ui/pages/CriticalPrerequisitePage.h"
#include "bootstrapper/ui/pages/ProgressPage.h"
#include "bootstrapper/ui/pages/ProxySetupPage.h"
#include "bootstrapper/ui/pages/WelcomePage.h"
#include "bootstrapper/ui/style/ScaleRecord.h"
#include "bootstrapper/ui/window/ConnectionErrorDialog.h"
#include "bootstrapper/ui/window/ExitConfirmationDialog.h"
#include "bootstrapper/ui/window/InitializationErrorWidget.h"
#include "core/log/Log.h"
#include "core/strings/UserVisibleStringsBase.h"

#include <QCloseEvent>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStackedWidget>

namespace BramoInstaller::Bootstrapper::UI {

using Core::UserVisibleStringsBase;

namespace {

// The size a page takes in the stack: its own size limits, once the style sheet has set them.
QSize PageSize(QWidget* page)
{
    page->ensurePolished();
    // The maximum is applied last and wins over the minimum. A hint of 300x200 with a minimum of
    // 640x400 and a maximum of 800x300 gives 640x300.
    return page->sizeHint().expandedTo(page->minimumSize()).boundedTo(page->maximumSize());
}

} // namespace

MainWindow::MainWindow(ScaleRecord* style, const QString& title, Bootstrapper& controller, QWidget* parent)
    : QMainWindow(parent), style(style), controller(controller)
{
    Core::LogInfo(QStringLiteral("Setting window title to '%1'").arg(title));
    setWindowTitle(title);
    pages = new QStackedWidget(this);
    setCentralWidget(pages);
    // If this is true, neither pages nor dialogs are created and their pointers stay null, so
    // later code tests this flag or the pointer before using them.
    initializationFailed = !controller.IsManifestLoaded();
    if (!initializationFailed) {
        // The pages and dialogs must exist first, because ConnectController connects to their
        // signals and slots.
        CreatePages();
        ConnectController();
    } else {
        // What failed to load follows what to do about it.
        QString message = UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageManifestError);
        QString reason = controller.GetDataManager().GetLoadError();
        if (!reason.isEmpty()) {
            // A long path may break after any of its slashes rather than run out of the panel.
            message += QStringLiteral("\n\n") + reason.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
            initializationReason = true;
        }
        initializationError = new InitializationErrorWidget(message, this);
        pages->addWidget(initializationError);
        connect(initializationError, &InitializationErrorWidget::okClicked, this, &QWidget::close);
    }
    setWindowFlag(Qt::FramelessWindowHint);
    // The window's own area is see-through, so the shadow can fade out in the margin that
    // FitToPages leaves around the pages.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(style->Metric(QStringLiteral("mainWindowFrameWidth")));
    shadow->setColor(QColor(0, 0, 0, 200));
    // Without an offset the shadow spreads evenly to all four sides.
    shadow->setOffset(0);
    setGraphicsEffect(shadow);
    FitToPages();
}

MainWindow::~MainWindow() = default;

void MainWindow::CreatePages()
{
    welcomePage = new WelcomePage(style, controller, pages);
    proxyPage = new ProxySetupPage(style, controller, pages);
    prerequisitePage = new CriticalPrerequisitePage(style, controller, pages);
    progressPage = new ProgressPage(style, controller, pages);
    errorPage = new CriticalErrorPage(style, controller, pages);
    for (Page* page :
         std::initializer_list<Page*>{welcomePage, proxyPage, prerequisitePage, progressPage, errorPage}) {
        // The first widget added to a stack becomes the current one, so the wizard opens on the
        // welcome page.
        pages->addWidget(page);
    }
    // Escape is turned into the current page's exited signal and so has the same effect as that
    // page's close button, whatever is connected to it.
    connect(
        this, &MainWindow::exitKeyPressed, this,
        [this] {
            if (auto* page = qobject_cast<Page*>(pages->currentWidget())) {
                Q_EMIT page->exited();
            }
        },
        Qt::DirectConnection);
    exitDialog = new ExitConfirmationDialog(
        UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageConfirmCancel), this);
    connectionDialog = new ConnectionErrorDialog(
        UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageConnectionError), this);
}

void MainWindow::ConnectController()
{
    for (Page* page : std::initializer_list<Page*>{welcomePage, prerequisitePage, proxyPage, progressPage}) {
        connect(page, &Page::exited, exitDialog, &QWidget::show);
    }
    // After a failure there is nothing to confirm: the page closes the window at once, and
    // exitState stays 1.
    connect(errorPage, &Page::exited, this, &QWidget::close);
    // With direct connections the slot has run by the time the controller's emit returns.
    const Qt::ConnectionType direct = Qt::DirectConnection;
    connect(
        &controller, &Bootstrapper::requirementsNotMet, this,
        [this] { pages->setCurrentWidget(prerequisitePage); }, direct);
    connect(
        &controller, &Bootstrapper::requirementsMet, this, [this] { pages->setCurrentWidget(progressPage); },
        direct);
    connect(&controller, &Bootstrapper::connectionStatusUpdated, this, &MainWindow::OnConnectionStatus,
            direct);
    connect(
        &controller, &Bootstrapper::installationSucceeded, this,
        [this] {
            // Steps that could no longer be rolled back have finished, but an interrupted setup does not
            // go on to the installer.
            stepsSucceeded = true;
            exitState = interrupted ? 2 : 0;
            close();
        },
        direct);
    connect(
        &controller, &Bootstrapper::installationFailed, this,
        [this] {
            // A failure after a signal ends the setup with state 2 and no error page, as the user
            // is not asked anything any more.
            if (interrupted) {
                onAbort();
                return;
            }
            // The page is filled before it is shown.
            errorPage->ShowFailure(controller.GetStepsController().GetFailure());
            pages->setCurrentWidget(errorPage);
            pages->repaint();
            exitState = 1;
        },
        direct);
    // Holds only until the steps start; OnInstallationStarted replaces it with a cancel that rolls
    // back.
    connect(exitDialog, &ExitConfirmationDialog::exitConfirmed, this, &MainWindow::onAbort);
    connect(&controller, &Bootstrapper::installationStarted, this, &MainWindow::OnInstallationStarted,
            direct);
    connect(
        &controller, &Bootstrapper::rollbackAvailabilityChanged, this,
        [this](bool available) { rollbackAvailable = available; }, direct);
}

void MainWindow::OnConnectionStatus(bool ok)
{
    Core::LogInfo(QStringLiteral("Connection check status: %1")
                      .arg(ok ? QStringLiteral("ok") : QStringLiteral("not ok")));
    if (ok) {
        pages->setCurrentWidget(progressPage);
        return;
    }
    pages->setCurrentWidget(proxyPage);
    // Draws the proxy page now, not at the next pass of the event loop, so that it is behind the
    // dialog when that appears.
    pages->repaint();
    connectionDialog->show();
}

void MainWindow::OnInstallationStarted()
{
    // From now on leaving pauses the steps while the dialog asks; Yes rolls them back, and the window
    // closes once the rollback has ended.
    installationStarted = true;
    // If this connection stayed, Yes would close the window at once, without waiting for
    // installationCancelled.
    disconnect(exitDialog, &ExitConfirmationDialog::exitConfirmed, this, &MainWindow::onAbort);
    // Unique connections keep a second start from making Cancel, Continue or Pause run twice for
    // one click.
    connect(exitDialog, &ExitConfirmationDialog::exitConfirmed, &controller, &Bootstrapper::Cancel,
            Qt::UniqueConnection);
    connect(&controller, &Bootstrapper::installationCancelled, this, &MainWindow::onAbort,
            Qt::UniqueConnection);
    StepsController& steps = controller.GetStepsController();
    connect(exitDialog, &ExitConfirmationDialog::exitAborted, &steps, &StepsController::Continue,
            Qt::UniqueConnection);
    // ConnectController has already tied this signal to the exit dialog's show, which does not
    // block, so the dialog appears first and the pause follows.
    connect(progressPage, &Page::exited, &steps, &StepsController::Pause, Qt::UniqueConnection);
}

void MainWindow::Interrupt(int signalNumber)
{
    if (interrupted) {
        Core::LogWarning(
            QStringLiteral(
                "<Bootstrapper> Signal %1 received again: the setup ends once its rollback has ended")
                .arg(signalNumber));
        return;
    }
    // Set before anything else, because the success and failure handlers read it to end with state
    // 2 when the steps finish.
    interrupted = true;
    Core::LogWarning(
        QStringLiteral("<Bootstrapper> The setup is interrupted by signal %1").arg(signalNumber));
    if (stepsSucceeded) {
        // The window is closing after its last step: nothing is left to roll back, and the installer the
        // setup was to start is not started.
        Core::LogWarning(QStringLiteral("<Bootstrapper> The steps have ended: the installer is not started"));
        exitState = 2;
        return;
    }
    // No question is left open behind the window.
    if (exitDialog != nullptr) {
        // Both dialogs are created together, so one null test covers them. Hiding does not go
        // through reject(), so it does not count as the answer No.
        exitDialog->hide();
        connectionDialog->hide();
    }
    // Both cases close with exitState still 1: the data never loaded, or the failure was already
    // shown.
    if (initializationFailed || pages->currentWidget() == errorPage) {
        close();
        return;
    }
    if (installationStarted) {
        // As the exit dialog's Yes: the window closes once the steps have rolled back.
        controller.Cancel();
        return;
    }
    onAbort();
}

void MainWindow::onAbort()
{
    exitState = 2;
    close();
}

void MainWindow::FitToPages()
{
    // The metrics come first, since they fix the page sizes that PageSize reads below.
    if (!initializationFailed) {
        for (int i = 0; i < pages->count(); ++i) {
            if (auto* page = qobject_cast<Page*>(pages->widget(i))) {
                page->ApplyMetrics();
            }
        }
    }
    if (initializationReason) {
        // The reason needs the pages' width; the panel grows downwards as far as its text needs.
        const int width = style->Metric(QStringLiteral("windowWidth"));
        initializationError->setFixedSize(width, initializationError->heightForWidth(width));
    }
    pages->resize(PageSize(pages->currentWidget()));
    const int frame = style->Metric(QStringLiteral("mainWindowFrameWidth"));
    // The frame is added on both sides: a page of 600x400 with a frame of 10 makes a window of
    // 620x420, and the margins keep the pages inside it.
    setFixedSize(pages->width() + 2 * frame, pages->height() + 2 * frame);
    setContentsMargins(frame, frame, frame, frame);
}

void MainWindow::UpdateLayout()
{
    FitToPages();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // While a step that cannot be rolled back runs, the setup cannot be left, as its buttons show.
    const bool locked = pages->currentWidget() == progressPage && !rollbackAvailable;
    // Escape with a modifier, or while locked, falls through to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !initializationFailed &&
        !locked) {
        Q_EMIT exitKeyPressed();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    // The drag area runs from the window's top edge through the frame and the header. With a frame
    // of 10 and a header of 60, a press at y = 69 starts a drag and one at y = 70 does not. The
    // error panel has no header, so it can be dragged from anywhere.
    const int band =
        style->Metric(QStringLiteral("mainWindowFrameWidth")) + style->Metric(QStringLiteral("headerHeight"));
    const QPoint position = event->position().toPoint();
    dragging = initializationFailed || position.y() < band;
    if (dragging) {
        dragOrigin = position;
    }
    QMainWindow::mousePressEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && dragging && !dragOrigin.isNull()) {
        // Moves the window so that the pressed point is under the pointer again. For a window at
        // (100, 100), pressed at (30, 20) and now at (35, 28), the new position is (105, 108);
        // dragOrigin therefore stays valid for the whole drag.
        move(mapToParent(event->position().toPoint() - dragOrigin));
    }
    QMainWindow::mouseMoveEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event)
{
    // A null origin means that no drag is under way, which mouseMoveEvent checks.
    dragOrigin = QPoint();
    QMainWindow::mouseReleaseEvent(event);
}

} // namespace BramoInstaller::Bootstrapper::UI
