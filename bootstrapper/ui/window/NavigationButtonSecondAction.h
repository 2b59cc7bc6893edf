#pragma once

#include "bootstrapper/ui/window/AnimatedButton.h"

namespace BramoInstaller::Bootstrapper::UI {

/// The outlined secondary button of a page or dialog; it behaves as the main button.
class NavigationButtonSecondAction : public AnimatedButton
{
    Q_OBJECT

public:
    explicit NavigationButtonSecondAction(const QString& text, QWidget* parent = nullptr)
        : AnimatedButton(text, parent)
    {
    }
};

} // namespace BramoInstaller::Bootstrapper::UI
