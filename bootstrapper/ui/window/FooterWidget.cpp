/*
 * Lays out a page's bottom row, the translated title and then the given widgets in list order, and
 * paints its own background through PaintStyledBackground.
 */
#include "bootstrapper/ui/window/FooterWidget.h"

#include "bootstrapper/BootstrapperStrings.h"
#include "bootstrapper/ui/window/StyledBackground.h"
#include "core/strings/UserVisibleStringsBase.h"

#include <QHBoxLayout>

namespace BramoInstaller::Bootstrapper::UI {

FooterWidget::FooterWidget(const QList<QWidget*>& widgets, QWidget* parent)
    : QWidget(parent),
      titleLabel(Core::UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageTitle))
{
    // The label is a member, so it is destroyed before the QWidget base and leaves its parent's
    // child list before that list is deleted.
    titleLabel.setParent(this);
    titleLabel.setProperty("TextType", QStringLiteral("Software Installer"));
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(5);
    layout->addWidget(&titleLabel);
    for (QWidget* widget : widgets) {
        // For the list {a, nullptr, b} the row reads title, a, free space, b.
        if (widget == nullptr) {
            layout->addStretch();
        } else {
            layout->addWidget(widget, 0, Qt::AlignVCenter);
        }
    }
}

void FooterWidget::paintEvent(QPaintEvent*)
{
    PaintStyledBackground(this);
}

} // namespace BramoInstaller::Bootstrapper::UI
