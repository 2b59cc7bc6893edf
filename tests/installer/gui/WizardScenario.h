#pragma once

#include "tests/installer/gui/WizardRun.h"

#include <QMutex>
#include <QString>
#include <QStringList>

class QObject;
class QQuickItem;
class QQuickWindow;

namespace BramoInstaller::TestSupport {

/// Waits until the main window's content loader shows that file of the wizard's QML.
bool WaitForContent(QQuickWindow& window, const QString& file, int timeoutMs = 10000);
/// The window's popup whose QML type starts with that name.
QObject* PopupNamed(QQuickWindow& window, const char* typeName);
bool PopupVisible(QQuickWindow& window, const char* typeName);
/// The facade the pages see as "installerData".
QObject* InstallerData(QQuickWindow& window);
/// Clicks into the field and types the text there, key by key.
void TypeInto(QQuickWindow& window, QQuickItem& field, const QString& text);
/// The run showed its first page and QML warned about nothing.
void ExpectNoQmlWarnings(const WizardOutcome& outcome);

/// Closes the window without confirmation when the scenario ends, also after a failed assertion.
struct CloseAtEnd
{
    QQuickWindow& window;
    ~CloseAtEnd();
};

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
