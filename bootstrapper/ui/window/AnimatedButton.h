#pragma once

#include <QPushButton>
#include <QString>

class QKeyEvent;
class QMovie;

namespace BramoInstaller::Bootstrapper::UI {

/// What both navigation buttons do: a pointing hand, the icon right of the text, Return presses them as
/// Space does, and while a costly action runs the button is disabled and its icon plays an animation,
/// looped for as long as the action lasts. The style sheet tells the two buttons apart by their own
/// classes; the header's close button is one of this class too, for its hand and its Return.
class AnimatedButton : public QPushButton
{
    Q_OBJECT

public:
    explicit AnimatedButton(const QString& text, QWidget* parent = nullptr);

    QMovie* GetAnimation() const { return animation; }

public Q_SLOTS:
    /// The animation that plays while a costly action runs (a GIF file).
    void SetAnimatedIcon(QString filePath);
    /// Disables the button and starts the animation.
    void OnCostlyActionStarted();
    /// Enables the button, stops the animation and clears the icon.
    void OnCostlyActionsFinished();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QMovie* animation = nullptr;
};

} // namespace BramoInstaller::Bootstrapper::UI
