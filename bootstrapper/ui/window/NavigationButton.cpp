/*
 * A push button with a hand cursor that leaves its busy icon to a ButtonAnimation: the icon is set
 * first, then the two slots start and stop it around a long action.
 */
#include "bootstrapper/ui/window/NavigationButton.h"

#include "bootstrapper/ui/window/ButtonAnimation.h"

namespace BramoInstaller::Bootstrapper::UI {

NavigationButton::NavigationButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent), animation(new ButtonAnimation(this))
{
    setCursor(Qt::PointingHandCursor);
    // Right-to-left mirrors the button's content, which puts the icon to the right of the text.
    setLayoutDirection(Qt::RightToLeft);
}

void NavigationButton::SetAnimatedIcon(QString filePath)
{
    animation->SetAnimatedIcon(filePath);
}

void NavigationButton::OnCostlyActionStarted()
{
    animation->Start();
}

void NavigationButton::OnCostlyActionsFinished()
{
    animation->Stop();
}

} // namespace BramoInstaller::Bootstrapper::UI
