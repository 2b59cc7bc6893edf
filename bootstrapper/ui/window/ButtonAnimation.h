#pragma once

#include <QObject>
#include <QString>

class QAbstractButton;
class QMovie;

namespace BramoInstaller::Bootstrapper::UI {

/// What both navigation buttons do while a costly action runs: the button is disabled and its icon
/// plays an animation, looped for as long as the action lasts. Owned by (a child of) its button.
class ButtonAnimation : public QObject
{
    Q_OBJECT

public:
    explicit ButtonAnimation(QAbstractButton* button);

    void SetAnimatedIcon(const QString& filePath);
    void Start();
    void Stop();
    QMovie* GetMovie() const { return animation; }

private:
    QAbstractButton* button;
    QMovie* animation = nullptr;
};

} // namespace BramoInstaller::Bootstrapper::UI
