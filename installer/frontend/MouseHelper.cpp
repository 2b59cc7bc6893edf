#include "installer/frontend/MouseHelper.h"

#include <QCursor>
#include <QGuiApplication>

namespace BramoInstaller::InstallClient::UI {

QPointF MouseHelper::GetPosition() const
{
    return QCursor::pos();
}

void MouseHelper::OverrideCursor(Qt::CursorShape cursor)
{
    QGuiApplication::setOverrideCursor(QCursor(cursor));
}

void MouseHelper::RestoreCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace BramoInstaller::InstallClient::UI
