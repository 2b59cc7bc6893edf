/*
 * The secondary button, built like the main one: it forwards the icon path and the start and stop
 * of a costly action to its own ButtonAnimation, so each button animates independently.
 */
#include "bootstrapper/ui/window/NavigationButtonSecondAction.h"

#include "bootstrapper/ui/window/ButtonAnimation.h"

namespace BramoInstaller::Bootstrapper::UI {

NavigationButtonSecondAction::NavigationButtonSecondAction(const QString& text, QWidget* parent)
    : QPushButton(text, parent), animation(new ButtonAnimation(this))
{
    setCursor(Qt::PointingHandCursor);
    // Mirrors the content so that the icon follows the text.
    setLayoutDirection(Qt::RightToLeft);
}

void NavigationButtonSecondAction::SetAnimatedIcon(QString filePath)
{
    animation->SetAnimatedIcon(filePath);
}

void NavigationButtonSecondAction::OnCostlyActionStarted()
{
    animation->Start();
}

void NavigationButtonSecondAction::OnCostlyActionsFinished()
{
    animation->Stop();
}

} // namespace BramoInstaller::Bootstrapper::UI
