/*
 * Drives the wizard's dashboard in tests and records Qt's log messages. The dashboard helpers
 * build on each other: wait for the page, find a product's card by its title, then use the card's
 * row number to reach its action list. They find items by object names that end in that row
 * number, and report a missing item as null or false. The recorder is separate: it puts itself in
 * front of the current message handler through one file-wide pointer.
 */
#include "tests/installer/gui/WizardScenario.h"

#include "tests/support/EventWait.h"

#include <QMutexLocker>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace BramoInstaller::TestSupport {

namespace {

// The message handler is a plain function without a context argument, so it finds its object here;
// this holds one recorder at a time.
QtMessageRecorder* recorder = nullptr;

} // namespace

QObject* InstallerData(QQuickWindow& window)
{
    QQmlContext* context = QQmlEngine::contextForObject(window.contentItem());
    while (context && context->parentContext()) {
        context = context->parentContext();
    }
    return context ? context->contextProperty(QStringLiteral("installerData")).value<QObject*>() : nullptr;
}

void TypeInto(QQuickWindow& window, QQuickItem& field, const QString& text)
{
    ClickItem(window, field);
    TypeText(window, text);
}

QQuickItem* Card(QQuickWindow& window, const QString& name)
{
    // Only rows 0 to 3 are searched, so a product further down gives null.
    for (int row = 0; row < 4; ++row) {
        QQuickItem* title = FindItem(window, QStringLiteral("productName%1").arg(row));
        if (title && title->property("text").toString() == name) {
            return FindItem(window, QStringLiteral("productCard%1").arg(row));
        }
    }
    return nullptr;
}

int RowOf(QQuickItem& card)
{
    return card.property("row").toInt();
}

bool WaitForDashboard(QQuickWindow& window)
{
    // The first card must exist too: a dashboard that lists no product ends in false.
    return WaitUntil([&] {
               return ContentSource(window) == QStringLiteral("qrc:/qml/ProductsOverview.qml") &&
                      FindItem(window, QStringLiteral("productCard0")) != nullptr;
           }) &&
           WaitForPageReady(window);
}

bool ChooseAction(QQuickWindow& window, QQuickItem& card, const QString& text)
{
    QQuickItem* actions = FindItem(window, QStringLiteral("actionsButton%1").arg(RowOf(card)));
    if (!actions) {
        return false;
    }
    const QVariantList entries = actions->property("model").toList();
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].toMap().value(QStringLiteral("text")).toString() == text) {
            ClickItem(window, *actions);
            if (!WaitUntil([&] { return actions->property("opened").toBool(); }, 2000)) {
                return false;
            }
            SaveScreenshot(window, QStringLiteral("dashboard-actions"));
            // The index in the model is what the list takes, so the third entry is chosen with 2.
            // True means the choice was passed on, not that its action has finished.
            QMetaObject::invokeMethod(actions, "choose", Q_ARG(QVariant, i));
            return true;
        }
    }
    return false;
}

bool ChooseActionOnDashboard(QQuickWindow& window, const QString& product, const QString& entry)
{
    if (!WaitForDashboard(window)) {
        return false;
    }
    QQuickItem* card = Card(window, product);
    return card && ChooseAction(window, *card, entry);
}

QtMessageRecorder::QtMessageRecorder()
{
    // Set before the handler is installed, since Record drops messages while this is null; the
    // destructor undoes both in reverse order.
    recorder = this;
    previous = qInstallMessageHandler(&QtMessageRecorder::Record);
}

QtMessageRecorder::~QtMessageRecorder()
{
    qInstallMessageHandler(previous);
    recorder = nullptr;
}

QStringList QtMessageRecorder::Messages() const
{
    QMutexLocker locker(&mutex);
    return messages;
}

void QtMessageRecorder::Record(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!recorder) {
        return;
    }
    {
        // The lock ends with this block, so the previous handler runs without it.
        QMutexLocker locker(&recorder->mutex);
        recorder->messages << message;
    }
    if (recorder->previous) {
        recorder->previous(type, context, message);
    }
}

} // namespace BramoInstaller::TestSupport
