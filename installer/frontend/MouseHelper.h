#pragma once

#include <QObject>
#include <QPointF>

namespace BramoInstaller::InstallClient::UI {

/// What QML cannot ask of the mouse itself, as "mouseHelper": the global cursor position (the frameless
/// window moves by it) and the application's wait cursor.
class MouseHelper : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE QPointF GetPosition() const;
    /// Pushes an application override cursor of that shape; RestoreCursor pops the last one.
    Q_INVOKABLE void OverrideCursor(Qt::CursorShape cursor);
    Q_INVOKABLE void RestoreCursor();
};

} // namespace BramoInstaller::InstallClient::UI
