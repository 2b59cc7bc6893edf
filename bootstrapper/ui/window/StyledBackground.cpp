/*
 * Draws the style's PE_Widget primitive with an option taken from the widget's current state; the
 * painter requires an active paint event.
 */
#include "bootstrapper/ui/window/StyledBackground.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace BramoInstaller::Bootstrapper::UI {

void PaintStyledBackground(QWidget* widget)
{
    QStyleOption option;
    option.initFrom(widget);
    QPainter painter(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}

} // namespace BramoInstaller::Bootstrapper::UI
