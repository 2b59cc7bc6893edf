#include "bootstrapper/ui/window/ButtonAnimation.h"

#include <QAbstractButton>
#include <QIcon>
#include <QMovie>

namespace BramoInstaller::Bootstrapper::UI {

ButtonAnimation::ButtonAnimation(QAbstractButton* button) : QObject(button), button(button) {}

void ButtonAnimation::SetAnimatedIcon(const QString& filePath)
{
    delete animation;
    animation = new QMovie(filePath, QByteArray(), this);
    animation->setCacheMode(QMovie::CacheAll);
    connect(animation, &QMovie::frameChanged, this,
            [this](int) { button->setIcon(QIcon(animation->currentPixmap())); });
    if (animation->loopCount() != -1) {
        connect(animation, &QMovie::finished, animation, &QMovie::start);
    }
}

void ButtonAnimation::Start()
{
    button->setEnabled(false);
    if (animation != nullptr) {
        animation->start();
    }
}

void ButtonAnimation::Stop()
{
    button->setEnabled(true);
    if (animation != nullptr) {
        animation->stop();
    }
    button->setIcon(QIcon());
}

} // namespace BramoInstaller::Bootstrapper::UI
