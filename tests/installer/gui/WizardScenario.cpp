#include "tests/installer/gui/WizardScenario.h"

#include <QMutexLocker>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace BramoInstaller::TestSupport {

namespace {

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
