#include "bootstrapper/ui/window/AnimatedButton.h"

#include <QIcon>
#include <QKeyEvent>
#include <QMovie>

namespace BramoInstaller::Bootstrapper::UI {

AnimatedButton::AnimatedButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setLayoutDirection(Qt::RightToLeft);
}

void AnimatedButton::keyPressEvent(QKeyEvent* event)
{
    // Outside a dialog a push button answers only Space; the pages' buttons answer Return too.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier && isEnabled()) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void AnimatedButton::SetAnimatedIcon(QString filePath)
{
    delete animation;
    animation = new QMovie(filePath, QByteArray(), this);
    animation->setCacheMode(QMovie::CacheAll);
    connect(animation, &QMovie::frameChanged, this, [this](int) {
        // The button is disabled while the animation plays: its frames keep their colours then too.
        QIcon frame;
        frame.addPixmap(animation->currentPixmap(), QIcon::Normal);
        frame.addPixmap(animation->currentPixmap(), QIcon::Disabled);
        setIcon(frame);
    });
    if (animation->loopCount() != -1) {
        connect(animation, &QMovie::finished, animation, &QMovie::start);
    }
}

void AnimatedButton::OnCostlyActionStarted()
{
    setEnabled(false);
    if (animation != nullptr) {
        animation->start();
    }
}

void AnimatedButton::OnCostlyActionsFinished()
{
    setEnabled(true);
    if (animation != nullptr) {
        animation->stop();
    }
    setIcon(QIcon());
}

} // namespace BramoInstaller::Bootstrapper::UI
