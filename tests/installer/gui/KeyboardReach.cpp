/*
 * Drives the focus with Tab presses and reads after them which item holds it, going on from
 * wherever the last call left the focus.
 */
#include "tests/installer/gui/KeyboardReach.h"

#include "tests/installer/gui/WizardRun.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace BramoInstaller::TestSupport {

namespace {

QString FocusName(QQuickWindow& window)
{
    QQuickItem* item = window.activeFocusItem();
    if (!item) {
        return QStringLiteral("-");
    }
    return item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                        : item->objectName();
}

} // namespace

QStringList TabOrder(QQuickWindow& window, int presses)
{
    QStringList order;
    for (int i = 0; i < presses; ++i) {
        PressKey(window, Qt::Key_Tab);
        order << FocusName(window);
    }
    return order;
}

// Looks before each press, so an item that already has the focus costs no Tab, and once more after
// the loop so that the last press counts: 12 presses allow 13 looks.
bool FocusByTab(QQuickWindow& window, const QString& objectName, int presses)
{
    for (int i = 0; i < presses; ++i) {
        if (FocusName(window) == objectName) {
            return true;
        }
        PressKey(window, Qt::Key_Tab);
    }
    return FocusName(window) == objectName;
}

} // namespace BramoInstaller::TestSupport
