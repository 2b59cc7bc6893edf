#pragma once

#include <QPushButton>
#include <QString>

namespace BramoInstaller::Bootstrapper::UI {

class ButtonAnimation;

/// The filled main button of a page or dialog. Its icon is drawn right of the text.
class NavigationButton : public QPushButton
{
    Q_OBJECT

public:
    explicit NavigationButton(const QString& text, QWidget* parent = nullptr);

    ButtonAnimation& GetAnimation() const { return *animation; }

public Q_SLOTS:
    /// The animation that plays while a costly action runs (a GIF file).
    void SetAnimatedIcon(QString filePath);
    /// Disables the button and starts the animation.
    void OnCostlyActionStarted();
    /// Enables the button, stops the animation and clears the icon.
    void OnCostlyActionsFinished();

private:
    ButtonAnimation* animation;
};

} // namespace BramoInstaller::Bootstrapper::UI
