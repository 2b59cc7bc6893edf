#include "tests/bootstrapper/window/WindowInspection.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace BramoInstaller::TestSupport {

namespace {

QString Describe(const QWidget* widget)
{
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        text = label->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        text = button->text();
    }
    return QStringLiteral("%1 '%2' at %3,%4 %5x%6")
        .arg(QString::fromLatin1(widget->metaObject()->className()), text)
        .arg(widget->x())
        .arg(widget->y())
        .arg(widget->width())
        .arg(widget->height());
}

bool ShowsText(const QWidget* widget)
{
    return qobject_cast<const QLabel*>(widget) != nullptr ||
           qobject_cast<const QAbstractButton*>(widget) != nullptr ||
           qobject_cast<const QLineEdit*>(widget) != nullptr;
}

// Whether the widget is big enough for what it shows.
bool Fits(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty()) {
            return true;
        }
        if (label->wordWrap()) {
            return label->heightForWidth(label->width()) <= label->height();
        }
        return label->sizeHint().width() <= label->width() &&
               label->minimumSizeHint().height() <= label->height();
    }
    const QSize needed = widget->minimumSizeHint();
    return needed.width() <= widget->width() && needed.height() <= widget->height();
}

} // namespace

void SettleWindows()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(40);
    }
}

namespace {

QString SaveShot(const QString& name, const QPixmap& shot)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/bootstrapper-") + name + QStringLiteral(".png");
    shot.save(path);
    return path;
}

} // namespace

QString SaveForeignWindowScreenshot(const QString& name, const QString& windowId)
{
    SettleWindows();
    return SaveShot(name, QGuiApplication::primaryScreen()->grabWindow(windowId.toULongLong()));
}

QString SaveScreenshot(const QString& name, QWidget* window, QWidget* over)
{
    SettleWindows();
    QRect area = window->frameGeometry();
    if (over != nullptr && over->isVisible()) {
        area = area.united(over->frameGeometry());
    }
    area.adjust(-12, -12, 12, 12);
    return SaveShot(name, window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()));
}

QStringList CutOffTexts(QWidget* root)
{
    QStringList problems;
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!widget->isVisibleTo(root) || widget->isWindow()) {
            continue;
        }
        if (ShowsText(widget) && !Fits(widget)) {
            problems.append(QStringLiteral("too small: ") + Describe(widget));
        }
        if (QWidget* parent = widget->parentWidget();
            parent != nullptr && !parent->rect().contains(widget->geometry())) {
            problems.append(QStringLiteral("outside its parent: ") + Describe(widget));
        }
    }
    for (QWidget* widget : widgets) {
        if (!widget->isVisibleTo(root) || widget->isWindow() || !ShowsText(widget)) {
            continue;
        }
        for (QObject* object : widget->parent()->children()) {
            auto* sibling = qobject_cast<QWidget*>(object);
            if (sibling != nullptr && sibling != widget && !sibling->isWindow() &&
                sibling->isVisibleTo(root) && sibling->geometry().intersects(widget->geometry())) {
                problems.append(QStringLiteral("overlaps %1: %2").arg(Describe(sibling), Describe(widget)));
            }
        }
    }
    return problems;
}

} // namespace BramoInstaller::TestSupport
