#pragma once

#include "bootstrapper/ui/window/AnimatedButton.h"

namespace BramoInstaller::Bootstrapper::UI {

/// The filled main button of a page or dialog.
class NavigationButton : public AnimatedButton
{
    Q_OBJECT

public:
    explicit NavigationButton(const QString& text, QWidget* parent = nullptr) : AnimatedButton(text, parent)
    {
    }
};

} // namespace BramoInstaller::Bootstrapper::UI
