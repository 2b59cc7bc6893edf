#pragma once

class QWidget;

namespace BramoInstaller::Bootstrapper::UI {

/// Paints the widget's background and border as the application's style sheet gives them. A plain
/// QWidget subclass draws nothing of its rule by itself; the header, footer, main section, dialogs and
/// the error panel call this from their paint event.
void PaintStyledBackground(QWidget* widget);

} // namespace BramoInstaller::Bootstrapper::UI
