// The wizard runs under a QGuiApplication; with the widgets module defined Qt's key helpers would take
// the application for a QApplication.
#undef QT_WIDGETS_LIB

#include "tests/installer/gui/WizardRun.h"

#include "core/commandline/BootstrapperInstallerCommandLineParser.h"
#include "installer/engine/Installer.h"
#include "tests/support/EventWait.h"
#include "tests/support/ManifestReading.h"
#include "tests/support/XvfbDisplay.h"

#include <QAccessible>
#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace BramoInstaller::TestSupport {

namespace {

// Points into the outcome of the run in progress and is null between runs. A Qt message handler is
// a plain function that cannot carry state, so it reaches the list through this global; for the
// same reason only one run can collect at a time.
QStringList* qmlWarnings = nullptr;
// The handler that was in place before the run. Messages are passed on to it, and it is put back
// at the end.
QtMessageHandler previousHandler = nullptr;

// Keeps a copy of what QML complains about and passes every message on, kept or not, so that other
// listeners and the test's output lose nothing.
void CollectQmlWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QString category = QString::fromLatin1(context.category ? context.category : "");
    // The category alone is not enough: a message can carry another category and still name a QML
    // file or a binding loop in its text.
    const bool fromQml = category == QLatin1String("qml") || category == QLatin1String("js") ||
                         message.contains(QLatin1String("qrc:/")) ||
                         message.contains(QLatin1String("Binding loop"));
    // A warning such as "qrc:/qml/WelcomePage.qml:12: ReferenceError" is kept, while the output of
    // console.log is a debug message and is not.
    if (qmlWarnings && type != QtDebugMsg && type != QtInfoMsg && fromQml) {
        qmlWarnings->append(message);
    }
    if (previousHandler) {
        previousHandler(type, context, message);
    }
}

// Walks the tree depth first, a parent's name before those of its children. Nodes without a name
// are skipped but their children are still visited, and a name that occurs twice is listed twice.
void CollectAccessibleNames(QAccessibleInterface* node, QStringList& names, int depth)
{
    // The root has depth 0, so at most 65 levels are visited; a tree that leads back into itself
    // still comes to an end. Null covers a window or child without an accessible interface.
    if (!node || depth > 64) {
        return;
    }
    const QString name = node->text(QAccessible::Name);
    if (!name.isEmpty()) {
        names << name;
    }
    for (int i = 0; i < node->childCount(); ++i) {
        CollectAccessibleNames(node->child(i), names, depth + 1);
    }
}

QAccessibleInterface* FindAccessible(QAccessibleInterface* node, const QString& name, int depth)
{
    if (!node || depth > 64) {
        return nullptr;
    }
    // A name alone does not decide it: a plain label with the same text as a button offers no
    // actions and is passed over, so the caller can rely on actionInterface().
    if (node->text(QAccessible::Name) == name && node->actionInterface()) {
        return node;
    }
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface* found = FindAccessible(node->child(i), name, depth + 1)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

// The parameter hides the member of the same name. It is moved from in the initialiser list, so
// code added to this body would have to write this->configure to reach the function.
WizardExecutor::WizardExecutor(std::unique_ptr<Parser> parser, Configure configure)
    : InstallExecutorGUI(std::move(parser), 0, nullptr), configure(std::move(configure))
{
    statisticsWait = 500;
}

// The caller gets the ownership and the test keeps only a plain pointer, which is good for as long
// as the executor holds the engine. The string passed in is not used.
std::unique_ptr<InstallClient::IInstaller> WizardExecutor::CreateEngine(const QString&)
{
    auto created = std::make_unique<InstallClient::FakeInstaller>();
    engine = created.get();
    // Set before configure runs, so a test can still turn it off there.
    engine->afterLoadingAnswersAtOnce = true;
    if (configure) {
        // The engine is prepared before it is handed over, so the wizard never sees it in its bare
        // state.
        configure(*engine);
    }
    return created;
}

RealEngineExecutor::RealEngineExecutor(std::unique_ptr<Parser> parser, const QString& installerManifest)
    : InstallExecutorGUI(std::move(parser), 0, nullptr), installerManifest(installerManifest)
{
    statisticsWait = 500;
}

// Ignores the string passed in as well: the real engine is built over the manifest given to the
// constructor.
std::unique_ptr<InstallClient::IInstaller> RealEngineExecutor::CreateEngine(const QString&)
{
    auto created = std::make_unique<InstallClient::Installer>(installerManifest);
    engine = created.get();
    return created;
}

namespace {

using Parser = InstallClient::InstallExecutor::Parser;

// The window's run over the executor that make builds from the parsed command line.
template <typename Executor>
WizardOutcome RunExecutor(const QStringList& arguments,
                          const std::function<std::unique_ptr<Executor>(std::unique_ptr<Parser>)>& make,
                          const std::function<void(Executor&, QQuickWindow&)>& scenario)
{
    WizardOutcome outcome;
    // Room for the window's full default size; an application object the test made already has the
    // display it was made on.
    std::unique_ptr<XvfbDisplay> display;
    // Qt reads DISPLAY and QT_QPA_PLATFORM when the application object is constructed, so they
    // must be set before that and would change nothing after it. The display is declared outside
    // the block that holds the executor, so it outlives the window drawn on it.
    if (!QGuiApplication::instance()) {
        display = std::make_unique<XvfbDisplay>(1920, 1080);
        if (!display->IsRunning()) {
            ADD_FAILURE() << display->GetError().toStdString();
            // The scenario has not run on this path and scenarioRan is not set here.
            return outcome;
        }
        qputenv("DISPLAY", display->Name().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    // Selects Qt Quick's software renderer, which draws without OpenGL.
    qputenv("QT_QUICK_BACKEND", "software");
    // The list and the handler are in place before the parser and the executor are made, so
    // warnings from loading the QML are collected too.
    qmlWarnings = &outcome.qmlWarnings;
    previousHandler = qInstallMessageHandler(CollectQmlWarnings);

    auto parser = std::make_unique<Core::CommandLine::BootstrapperInstallerCommandLineParser>();
    // The program's name takes the first place, as on a real command line. This is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(parser->Parse(QStringList{QStringLiteral("installer")} + arguments));
    {
        // The inner block destroys the executor while the handler is still installed, so warnings
        // given during teardown are collected as well.
        const std::unique_ptr<Executor> made = make(std::move(parser));
        Executor& executor = *made;
        executor.Initialize();
        // Fires once the event loop runs, so the scenario works inside Execute() while that call
        // is still blocking. The references it captures stay valid because the block ends only
        // after Execute() has returned.
        QTimer::singleShot(0, [&] {
            const bool shown = WaitUntil([] {
                QQuickWindow* window = FindMainWindow();
                return window && window->isExposed();
            });
            if (!shown) {
                ADD_FAILURE() << "the main window never showed";
                // No scenario means no CloseAtEnd to close the window, so the loop has to be ended
                // here.
                QGuiApplication::exit(1);
                return;
            }
            QQuickWindow* window = FindMainWindow();
            // Xvfb has no window manager to give the new window the keyboard: ask for it, as a click would.
            window->requestActivate();
            // A failure is recorded but the scenario still runs, since the clicks are sent to the
            // window directly and do not need the keyboard.
            if (!QTest::qWaitForWindowActive(window, PatientWaitMs)) {
                ADD_FAILURE() << "the main window never got the keyboard";
            }
            // Let the first page settle: its bindings and fonts, and a frame drawn with them.
            WaitForPageReady(*window);
            // Set before the call, so a scenario that stops at a failed assertion still counts as
            // having run.
            outcome.scenarioRan = true;
            scenario(executor, *window);
        });
        // Limits the whole run, not a single wait. It is destroyed with the block, so it cannot
        // fire into a later run of the same process.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            ADD_FAILURE() << "the wizard did not end in time";
            QGuiApplication::exit(1);
        });
        guard.start(PatientWaitMs);
        outcome.exitCode = executor.Execute();
    }
    // The list belongs to a local outcome, so both the handler and the pointer have to be
    // withdrawn before that is returned.
    qInstallMessageHandler(previousHandler);
    qmlWarnings = nullptr;
    return outcome;
}

} // namespace

// The lambda may hold configure by reference because RunExecutor calls it before returning; the
// executor then keeps its own copy.
WizardOutcome RunWizard(const QStringList& arguments, const WizardExecutor::Configure& configure,
                        const std::function<void(WizardExecutor&, QQuickWindow&)>& scenario)
{
    return RunExecutor<WizardExecutor>(
        arguments,
        [&configure](std::unique_ptr<Parser> parser) {
            return std::make_unique<WizardExecutor>(std::move(parser), configure);
        },
        scenario);
}

WizardOutcome RunRealWizard(const QStringList& arguments, const QString& installerManifest,
                            const std::function<void(RealEngineExecutor&, QQuickWindow&)>& scenario)
{
    return RunExecutor<RealEngineExecutor>(
        arguments,
        [&installerManifest](std::unique_ptr<Parser> parser) {
            return std::make_unique<RealEngineExecutor>(std::move(parser), installerManifest);
        },
        scenario);
}

// Here the engine is prepared without ThreeComponents: it gets no components, only the instruction
// to throw when the package is loaded.
WizardOutcome RunWizardOverMissingPackage(const std::function<void(WizardExecutor&, QQuickWindow&)>& scenario)
{
    return RunWizard(
        {QStringLiteral("--package-path"), QStringLiteral("/nowhere/product")},
        [](InstallClient::FakeInstaller& engine) { engine.packageLoadThrows = true; }, scenario);
}

// Top-level windows can include others than the wizard's, so type, object name and visibility all
// have to match. The result is null until the window shows, which is why the run polls it.
QQuickWindow* FindMainWindow()
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(window);
        if (quick && quick->objectName() == QLatin1String("mainWindow") && quick->isVisible()) {
            return quick;
        }
    }
    return nullptr;
}

// Items hang below their visual parents, which need not be their object parents.
QQuickItem* FindItemWhere(QQuickItem* item, const std::function<bool(QQuickItem*)>& wanted)
{
    // The item itself is tested first, then its children depth first, and the first match wins.
    // The starting item must not be null. Hidden items are found too, unless the condition rules
    // them out.
    if (wanted(item)) {
        return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = FindItemWhere(child, wanted)) {
            return found;
        }
    }
    return nullptr;
}

QQuickItem* FindItem(QQuickWindow& window, const QString& objectName)
{
    return FindItemWhere(window.contentItem(),
                         [&](QQuickItem* item) { return item->objectName() == objectName; });
}

bool ItemVisible(QQuickWindow& window, const QString& objectName)
{
    // Judges the first item of that name only; a visible one further down the tree does not make
    // up for a hidden first.
    QQuickItem* item = FindItem(window, objectName);
    return item && item->isVisible();
}

QQuickItem* FindItemWithText(QQuickWindow& window, const QString& text)
{
    // The text has to match as a whole. An item without a text property reads as an empty string
    // and so does not match a real text.
    return FindItemWhere(window.contentItem(), [&](QQuickItem* item) {
        return item->isVisible() && item->property("text").toString() == text;
    });
}

// Gives the full address, for example "qrc:/qml/WelcomePage.qml", or an empty string while there
// is no loader, so that callers can poll it from the start.
QString ContentSource(QQuickWindow& window)
{
    QQuickItem* loader = FindItem(window, QStringLiteral("contentLoader"));
    return loader ? loader->property("source").toUrl().toString() : QString();
}

QImage SaveScreenshot(QQuickWindow& window, const QString& name)
{
    // Keeps the event loop running for 200 ms, so that pending changes and short animations are
    // drawn before the picture is taken.
    QTest::qWait(200);
    const QImage image = window.grabWindow();
    QDir().mkpath(QStringLiteral(BRAMO_SCREENSHOT_DIR));
    // The directory is a string literal set at build time and joined to the pattern by the
    // compiler. A second picture of the same name replaces the first.
    image.save(QStringLiteral(BRAMO_SCREENSHOT_DIR "/%1.png").arg(name));
    return image;
}

QStringList AccessibleNamesOf(QQuickWindow& window)
{
    QStringList names;
    CollectAccessibleNames(QAccessible::queryAccessibleInterface(&window), names, 0);
    return names;
}

// Presses a control the way assistive technology does, through its action and not through its
// position. Returns false when no control with that name offers actions.
bool PressAccessible(QQuickWindow& window, const QString& name)
{
    QAccessibleInterface* control = FindAccessible(QAccessible::queryAccessibleInterface(&window), name, 0);
    if (!control) {
        return false;
    }
    control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

void PressKey(QQuickWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(&window, key, modifiers);
}

void TypeText(QQuickWindow& window, const QString& text)
{
    for (const QChar c : text) {
        // toLatin1() gives 0 for a character outside Latin-1, so the text has to stay within that
        // range.
        QTest::keyClick(&window, c.toLatin1());
    }
}

void ClickItem(QQuickWindow& window, QQuickItem& item)
{
    // An unscaled item of 100 by 40 at (20, 30) is clicked at (70, 50). The click goes to whatever
    // lies at that point, so a popup in front of the item receives it instead.
    const QPointF centre = item.mapToScene(QPointF(item.width() / 2, item.height() / 2));
    const QPointF global = window.mapToGlobal(centre);
    // sendEvent delivers at once, so the handlers have run when this returns. The release names
    // the left button as its cause but lists no button as still held, which is the state after it.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, centre, global, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QGuiApplication::sendEvent(&window, &event);
    }
}

// The common starting state of the tests: an installation with three components on offer. It
// selects none of them; HeldRun adds that.
void ThreeComponents(InstallClient::FakeInstaller& engine)
{
    engine.activeProduct = true;
    engine.installMode = Core::InstallMode::Install;
    engine.consent = InstallClient::UlvenorConsentStatus::Yes;
    engine.bramoNetwork = true;
    const char* const names[][2] = {
        {"compiler", "Compiler"}, {"debugger", "Debugger"}, {"runtime", "Runtime Libraries"}};
    for (const auto& [id, name] : names) {
        const InstallClient::Index component{QLatin1String(id), Core::Version(QStringLiteral("5.0")),
                                             QString()};
        // The order here is the order the tests count on: compiler 0, debugger 1, runtime 2.
        engine.components << component;
        engine.otherTopLevel.insert(component.ObjectId());
        // Stored under the same ObjectId as the component. One arg() call replaces each %1 in the
        // text, so "Compiler" becomes the title, the heading of the contents and the bold word in
        // the description.
        engine.componentDisplays.insert(
            component.ObjectId(),
            ReadJsonText(
                QStringLiteral(R"({"localized": [{"language": "en-us", "title": "%1", "version": "5.0",
                "description": "The <b>%1</b> of the studio.", "whatsIncludedTitle": "%1"}]})")
                    .arg(QLatin1String(name)),
                &DataModel::DeserializeDisplay));
    }
}

void HeldRun(InstallClient::FakeInstaller& engine)
{
    ThreeComponents(engine);
    for (const InstallClient::Index& component : engine.components) {
        engine.selectedComponents.insert(component.ObjectId());
    }
    engine.holdRun = true;
}

WizardExecutor::Configure LicensedStudio(const QString& eulaText, const QString& licenceFile)
{
    // The strings are captured by value because the returned function is called after this one has
    // returned.
    return [eulaText, licenceFile](InstallClient::FakeInstaller& fake) {
        ThreeComponents(fake);
        fake.eulaText = eulaText;
        fake.licenseFilePath = licenceFile;
    };
}

bool WaitForContent(QQuickWindow& window, const QString& file)
{
    // The source changes before the new page is ready to use, so the address is awaited first and
    // the page itself second. Pass the bare file name; the prefix is added here.
    return WaitUntil([&] { return ContentSource(window) == QStringLiteral("qrc:/qml/") + file; }) &&
           WaitForPageReady(window);
}

bool WaitForPageReady(QQuickWindow& window)
{
    // The page's loader has its item (Loader.Ready) and the window has drawn a frame after that.
    const auto loaded = [&] {
        QQuickItem* loader = FindItem(window, QStringLiteral("contentLoader"));
        // A window without a loader has nothing to wait for and counts as loaded.
        return !loader ||
               (loader->property("status").toInt() == 1 && loader->property("item").value<QObject*>());
    };
    if (!WaitUntil(loaded)) {
        return false;
    }
    // A window that is not exposed draws nothing, so waiting for a frame would only run into the
    // time limit.
    if (!window.isExposed()) {
        return true;
    }
    bool drawn = false;
    const QMetaObject::Connection connection =
        QObject::connect(&window, &QQuickWindow::frameSwapped, [&drawn] { drawn = true; });
    // Asks for a new frame; a page at rest might not draw another one by itself.
    window.update();
    const bool ready = WaitUntil([&] { return drawn; });
    // The connection writes to a local variable, so it has to go before the function returns.
    QObject::disconnect(connection);
    return ready;
}

// Leaves the wizard on the welcome page with the licence accepted and the continue button enabled
// but not yet pressed. It counts on the box starting unticked.
bool AcceptLicence(QQuickWindow& window)
{
    if (!WaitForContent(window, QStringLiteral("WelcomePage.qml"))) {
        return false;
    }
    ClickItem(window, *FindItem(window, QStringLiteral("licenceCheckBox")));
    QQuickItem* proceed = FindItem(window, QStringLiteral("continueButton"));
    return WaitUntil([&] { return proceed->isEnabled(); });
}

QObject* PopupNamed(QQuickWindow& window, const char* typeName)
{
    for (QObject* child : window.findChildren<QObject*>()) {
        // QML adds a suffix to the class names of its types, as in "SuccessPopup_QMLTYPE_12", so
        // only the beginning is compared. Popups are not items, so FindItem cannot find them and
        // the object tree is searched instead.
        if (QString::fromLatin1(child->metaObject()->className()).startsWith(QLatin1String(typeName))) {
            return child;
        }
    }
    return nullptr;
}

bool PopupVisible(QQuickWindow& window, const char* typeName)
{
    QObject* popup = PopupNamed(window, typeName);
    // The popup object can exist while it is closed, so finding it is not enough.
    return popup && popup->property("visible").toBool();
}

QString Calls(const InstallClient::FakeInstaller* engine)
{
    return engine ? engine->calls.join(QLatin1Char(' ')) : QString();
}

void ExpectNoQmlWarnings(const WizardOutcome& outcome)
{
    // An empty list of warnings says nothing if the scenario did not run, so that is checked
    // first.
    EXPECT_TRUE(outcome.scenarioRan);
    EXPECT_TRUE(outcome.qmlWarnings.isEmpty()) << outcome.qmlWarnings.join(QLatin1Char('\n')).toStdString();
}

CloseAtEnd::~CloseAtEnd()
{
    // Does nothing when the scenario has already closed the window. The window must outlive this
    // object, which holds for one declared inside a scenario.
    if (window.isVisible()) {
        // A QML function with untyped parameters takes them as QVariant, so the argument is passed
        // as one; with a plain bool the call would not find the function.
        QMetaObject::invokeMethod(&window, "requestClose", Q_ARG(QVariant, true));
    }
}

} // namespace BramoInstaller::TestSupport
