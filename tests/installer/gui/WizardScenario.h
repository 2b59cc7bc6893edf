#pragma once

#include "tests/installer/gui/WizardRun.h"

#include <QMutex>
#include <QString>
#include <QStringList>

class QObject;
class QQuickItem;
class QQuickWindow;

namespace BramoInstaller::TestSupport {

/// The facade the pages see as "installerData".
QObject* InstallerData(QQuickWindow& window);
/// Clicks into the field and types the text there, key by key.
void TypeInto(QQuickWindow& window, QQuickItem& field, const QString& text);

/// Copies what the stand-in engine was asked when the scenario ends, also after a failed assertion: the
/// engine goes with the executor before RunWizard returns.
struct CallsAtEnd
{
    InstallClient::FakeInstaller* engine;
    QStringList& calls;
    ~CallsAtEnd()
    {
        if (engine) {
            calls = engine->calls;
        }
    }
};

/// Every message Qt reports while the object lives, whatever its kind; earlier handlers still see them.
class QtMessageRecorder
{
public:
    QtMessageRecorder();
    ~QtMessageRecorder();
    QtMessageRecorder(const QtMessageRecorder&) = delete;
    QtMessageRecorder& operator=(const QtMessageRecorder&) = delete;

    QStringList Messages() const;

private:
    static void Record(QtMsgType type, const QMessageLogContext& context, const QString& message);

    mutable QMutex mutex;
    QStringList messages;
    QtMessageHandler previous = nullptr;
};

} // namespace BramoInstaller::TestSupport
