/*
 * Builds the wizard window and runs it until its event loop ends. RunGuiMode checks the
 * application object and the screens, then ShowMainWindow prepares fonts, icon, scale and style
 * sheet, shows the window and connects the bootstrapper's results to the start of the steps. Title
 * and icons come from the bootstrapper manifest, with built-in ones where it gives none. The exit
 * code is read from the window after the loop, so the window has to live until then.
 */
#include "bootstrapper/ui/GuiMode.h"

#include "bootstrapper/Bootstrapper.h"
#include "bootstrapper/BootstrapperStrings.h"
#include "bootstrapper/ui/style/ScaleRecord.h"
#include "bootstrapper/ui/style/StyleMetrics.h"
#include "bootstrapper/ui/window/MainWindow.h"
#include "core/console/ConsoleWriter.h"
#include "core/exception/ArgumentException.h"
#include "core/log/Log.h"
#include "core/manifest/BootstrapperManifest.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/platform/TerminationSignals.h"
#include "core/strings/UserVisibleStringsBase.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>
#include <QScreen>

#include <memory>

namespace BramoInstaller::Bootstrapper {

namespace {

void RegisterFonts()
{
    for (const QString& font : {QStringLiteral(":/Korvel_Rg.ttf"), QStringLiteral(":/Korvel_Lt.ttf")}) {
        // addApplicationFont returns -1 on failure. A missing font is logged and the window is
        // still built, with whatever substitute Qt picks.
        if (QFontDatabase::addApplicationFont(font) < 0) {
            Core::LogWarning(QStringLiteral("Could not load font %1").arg(font));
        }
    }
}

QString WindowTitle(Bootstrapper& bootstrapper)
{
    const std::shared_ptr<DataModel::BootstrapperManifest> manifest =
        bootstrapper.GetDataManager().GetBootstrapperManifest();
    // An absent manifest and an empty title are treated alike: both give the translated default
    // name.
    const QString title =
        manifest ? manifest->GetDisplay().GetCurrentLocalizedResource().GetTitle() : QString();
    return title.isEmpty()
               ? Core::UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageDefaultTaskbarName)
               : title;
}

QIcon WindowIcon(Bootstrapper& bootstrapper)
{
    QIcon icon;
    QStringList files = ReadManifestIcons(bootstrapper);
    // The built-in images are used when the manifest gives no usable file at all; a single
    // existing icon from the manifest replaces the whole set.
    if (files.isEmpty()) {
        for (const int size : {16, 20, 24, 32, 40, 48, 64, 128, 256, 512, 1024}) {
            // Both markers take the same number, so 16 gives common-16x16.png. Several sizes go
            // into one QIcon, which lets Qt choose the closest for each place.
            files.append(QStringLiteral(":/app-icon/common-%1x%1.png").arg(size));
        }
    }
    for (const QString& file : files) {
        icon.addFile(file);
    }
    return icon;
}

void ShowCentred(UI::MainWindow& window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centres within the available area, which leaves out task bars and panels. For an area of
        // 1920 by 1040 at the origin and a frame of 800 by 600, the top left corner becomes 560,
        // 220. Without a primary screen the window is shown where it is.
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    window.show();
}

} // namespace

QStringList ReadManifestIcons(Bootstrapper& bootstrapper)
{
    Core::LogInfo(QStringLiteral("Reading icons from bootstrapper manifest..."));
    QStringList files;
    const std::shared_ptr<DataModel::BootstrapperManifest> manifest =
        bootstrapper.GetDataManager().GetBootstrapperManifest();
    if (!manifest) {
        return files;
    }
    // Entries are judged one by one: an unresolved, empty or missing file is logged and skipped,
    // and the rest are still read. The order of the manifest is kept.
    for (const DataModel::MediaResource& icon : manifest->GetDisplay().GetIcons()) {
        if (icon.GetFileName().isEmpty()) {
            continue;
        }
        bool resolved = false;
        const QString file = bootstrapper.GetMetaVariables().ResolveAllNames(icon.GetFileName(), resolved);
        if (!resolved) {
            Core::LogWarning(QStringLiteral("Cannot resolve Icon filename '%1'.").arg(icon.GetFileName()));
        } else if (file.isEmpty()) {
            // Reached when the name was not empty but its variables resolved to nothing.
            Core::LogWarning(QStringLiteral("Icon filename is absent."));
        } else if (QFileInfo(file).isFile()) {
            files.append(file);
            Core::LogInfo(QStringLiteral("Icon filename '%1' is provided.").arg(file));
        } else {
            Core::LogWarning(QStringLiteral("Icon filename is provided, but the file does not exist."));
        }
    }
    return files;
}

int GetWindowsScaleFactor(QWidget* window)
{
    const QScreen* screen = window != nullptr ? window->screen() : nullptr;
    if (screen == nullptr) {
        Core::LogWarning(QStringLiteral("Could not get current Windows scale factor: %1. Defaulting to 100%.")
                             .arg(QStringLiteral("no screen shows the window")));
        return 100;
    }
    // A pixel ratio of 1.25 gives 125; the result is rounded to a whole percent, so 1.333 gives
    // 133.
    const int factor = qRound(screen->devicePixelRatio() * 100.0);
    Core::Log::Instance().WriteFormatted(Core::LogLevel::Info, false,
                                         QStringLiteral("Current Windows scale factor is found to be {}"),
                                         factor);
    return factor;
}

std::unique_ptr<UI::MainWindow> ShowMainWindow(QApplication& application, Bootstrapper& bootstrapper,
                                               UI::ScaleRecord& scale)
{
    RegisterFonts();
    QApplication::setWindowIcon(WindowIcon(bootstrapper));

    // The window is built before the scale is known, because the scale is read from the screen the
    // window is on. It receives the address of the record, which is filled just below.
    auto window = std::make_unique<UI::MainWindow>(&scale, WindowTitle(bootstrapper), bootstrapper);
    const int percent = GetWindowsScaleFactor(window.get());
    // Divided by 100.0 to stay in floating point: 125 gives 1.25, where an integer division would
    // give 1.
    scale.SetScaleFactor(percent / 100.0);
    Core::LogInfo(QStringLiteral("GetWindowsScaleFactor %1").arg(percent));

    application.setStyleSheet(UI::StyleMetrics::LoadStyleSheet());
    // Laid out once the scale factor and the style sheet are set, and before centring, which works
    // from the frame size at that moment.
    window->UpdateLayout();
    ShowCentred(*window);

    // The pages start the prerequisite check and the connection check; these two start the steps. The
    // window is their context: the controller outlives it.
    QObject::connect(&bootstrapper, &Bootstrapper::requirementsMet, window.get(),
                     [&bootstrapper] { bootstrapper.Execute(); });
    // A failed connection starts nothing here; a good one runs the steps directly inside the emit.
    QObject::connect(
        &bootstrapper, &Bootstrapper::connectionStatusUpdated, window.get(),
        [&bootstrapper](bool ok) {
            if (ok) {
                bootstrapper.Execute();
            }
        },
        Qt::DirectConnection);
    return window;
}

int RunGuiMode(QCoreApplication* application, Bootstrapper& bootstrapper)
{
    if (application == nullptr) {
        throw Core::ArgumentException(QStringLiteral("RunGuiMode: Null QCoreApplication provided"));
    }
    // The cast gives null for a plain QCoreApplication, which cannot carry widgets.
    auto* gui = qobject_cast<QApplication*>(application);
    if (gui == nullptr) {
        throw Core::ArgumentException(QStringLiteral("RunGuiMode: QApplication was not created"));
    }
    if (QGuiApplication::screens().isEmpty()) {
        Core::Utils::PrintTranslatedToConsole(BootstrapperStrings::GuiMessageNoScreen, true);
        Core::LogError(QStringLiteral("Can not run in GUI mode. Exit."));
        return 1;
    }
    // Declared before the window, because locals are destroyed in reverse order and the window
    // must not outlive the record it points to.
    UI::ScaleRecord scale;
    const std::unique_ptr<UI::MainWindow> window = ShowMainWindow(*gui, bootstrapper, scale);
    // Without it Ctrl-C or a service manager's SIGTERM would end the window in the middle of a step,
    // leaving the half download and the installer lock behind.
    const Platform::TerminationSignals interrupts;
    QObject::connect(&interrupts, &Platform::TerminationSignals::Received, window.get(),
                     &UI::MainWindow::Interrupt);
    const int loop = QApplication::exec();
    if (loop != 0) {
        Core::LogWarning(QStringLiteral("Event loop returned error code %1.").arg(loop));
        return 1;
    }
    // A normal end of the loop says nothing about the installation, so the window supplies the
    // result.
    return window->GetExitState();
}

} // namespace BramoInstaller::Bootstrapper
