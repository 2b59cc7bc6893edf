/*
 * Hands the painting of the whole section to PaintStyledBackground, whatever region the event
 * names.
 */
#include "bootstrapper/ui/window/PageMainSection.h"

#include "bootstrapper/ui/window/StyledBackground.h"

namespace BramoInstaller::Bootstrapper::UI {

void PageMainSection::paintEvent(QPaintEvent*)
{
    PaintStyledBackground(this);
}

} // namespace BramoInstaller::Bootstrapper::UI
