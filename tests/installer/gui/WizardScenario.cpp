// The wizard runs under a QGuiApplication; with the widgets module defined Qt's key helpers would take
// the application for a QApplication.
#undef QT_WIDGETS_LIB

#include "tests/installer/gui/WizardScenario.h"

#include "tests/support/EventWait.h"

#include <QMutexLocker>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {

namespace {

QtMessageRecorder* recorder = nullptr;

} // namespace

bool WaitForContent(QQuickWindow& window, const QString& file, int timeoutMs)
{
    return WaitUntil([&] { return ContentSource(window) == QStringLiteral("qrc:/qml/") + file; }, timeoutMs);
}

QObject* PopupNamed(QQuickWindow& window, const char* typeName)
{
    for (QObject* child : window.findChildren<QObject*>()) {
        if (QString::fromLatin1(child->metaObject()->className()).startsWith(QLatin1String(typeName))) {
            return child;
        }
    }
    return nullptr;
}

bool PopupVisible(QQuickWindow& window, const char* typeName)
{
    QObject* popup = PopupNamed(window, typeName);
    return popup && popup->property("visible").toBool();
}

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
    for (const QChar character : text) {
        QTest::keyClick(&window, character.toLatin1());
    }
}

void ExpectNoQmlWarnings(const WizardOutcome& outcome)
{
    EXPECT_TRUE(outcome.scenarioRan);
    EXPECT_TRUE(outcome.qmlWarnings.isEmpty()) << outcome.qmlWarnings.join(QLatin1Char('\n')).toStdString();
}

CloseAtEnd::~CloseAtEnd()
{
    if (window.isVisible()) {
        QMetaObject::invokeMethod(&window, "requestClose", Q_ARG(QVariant, true));
    }
}

QtMessageRecorder::QtMessageRecorder()
{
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
        QMutexLocker locker(&recorder->mutex);
        recorder->messages << message;
    }
    if (recorder->previous) {
        recorder->previous(type, context, message);
    }
}

} // namespace BramoInstaller::TestSupport
