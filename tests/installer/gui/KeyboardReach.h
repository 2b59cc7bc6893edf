#pragma once

#include <QString>
#include <QStringList>

class QQuickWindow;

namespace BramoInstaller::TestSupport {

/// The object names (or type names of unnamed items) that take the focus in turn as Tab is pressed up to
/// presses times, from wherever the focus is.
QStringList TabOrder(QQuickWindow& window, int presses);
/// Presses Tab until the item of that object name has the focus; false when presses run out first.
bool FocusByTab(QQuickWindow& window, const QString& objectName, int presses);

} // namespace BramoInstaller::TestSupport
