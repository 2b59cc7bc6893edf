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

/// On the dashboard, the card of the product of that name; null when none shows it.
QQuickItem* Card(QQuickWindow& window, const QString& name);
/// The row of a dashboard card.
int RowOf(QQuickItem& card);
/// Waits until the dashboard shows its first card, drawn.
bool WaitForDashboard(QQuickWindow& window);
/// Opens the card's action list and chooses the entry of that text; false when the card has none.
bool ChooseAction(QQuickWindow& window, QQuickItem& card, const QString& text);
/// Once the dashboard shows, chooses the entry of that text in the action list of the product's card.
bool ChooseActionOnDashboard(QQuickWindow& window, const QString& product, const QString& entry);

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
