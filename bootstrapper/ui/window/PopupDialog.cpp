/*
 * Builds the frameless message box and handles its placing and dragging by hand, since it has no
 * title bar. Showing it centres it on the owner's window; a press stores dragOrigin, moves shift
 * the dialog, and the release clears the point again.
 */
#include "bootstrapper/ui/window/PopupDialog.h"

#include "bootstrapper/ui/window/StyledBackground.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace BramoInstaller::Bootstrapper::UI {

PopupDialog::PopupDialog(const QString& message, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), messageLabel(new QLabel(message, this)),
      layout(new QVBoxLayout(this))
{
    setModal(true);
    messageLabel->setWordWrap(true);
    messageLabel->setAlignment(Qt::AlignCenter);
    messageLabel->setProperty("TextType", QStringLiteral("Body Text"));
    layout->setContentsMargins(25, 25, 25, 25);
    layout->addWidget(messageLabel, 1);
}

void PopupDialog::showEvent(QShowEvent* event)
{
    if (QWidget* owner = parentWidget()) {
        const QRect area = owner->window()->geometry();
        // Both centres are halfway points, so an owner centred at (500, 400) and a dialog whose
        // own centre is (100, 50) give a top-left corner of (400, 350).
        move(area.center() - rect().center());
    }
    QDialog::showEvent(event);
}

void PopupDialog::paintEvent(QPaintEvent*)
{
    PaintStyledBackground(this);
}

void PopupDialog::mousePressEvent(QMouseEvent* event)
{
    dragOrigin = event->position().toPoint();
    QDialog::mousePressEvent(event);
}

void PopupDialog::mouseMoveEvent(QMouseEvent* event)
{
    // A null dragOrigin means that no drag is under way. With the dialog at (300, 200), a press at
    // (10, 10) and the pointer now at (15, 12), the dialog moves to (305, 202).
    if ((event->buttons() & Qt::LeftButton) && !dragOrigin.isNull()) {
        move(mapToParent(event->position().toPoint() - dragOrigin));
    }
    QDialog::mouseMoveEvent(event);
}

void PopupDialog::mouseReleaseEvent(QMouseEvent* event)
{
    dragOrigin = QPoint();
    QDialog::mouseReleaseEvent(event);
}

} // namespace BramoInstaller::Bootstrapper::UI
