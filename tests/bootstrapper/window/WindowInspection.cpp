#include "tests/bootstrapper/window/WindowInspection.h"

#include <QAbstractButton>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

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

double RelativeLuminance(QRgb pixel)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) + 0.0722 * channel(qBlue(pixel));
}

} // namespace

double DrawnTextContrast(QWidget* widget)
{
    // Drawn inside its window, so that the background it stands on is part of the picture.
    const QImage image = widget->window()
                             ->grab(QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()))
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(background)) {
            background = it.key();
        }
    }
    const double backgroundLuminance = RelativeLuminance(background);
    std::vector<double> strokes;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double luminance = RelativeLuminance(it.key());
        const double ratio = (std::max(luminance, backgroundLuminance) + 0.05) /
                             (std::min(luminance, backgroundLuminance) + 0.05);
        // The faint edge pixels of smoothing do not count as text.
        if (ratio > 1.3) {
            strokes.insert(strokes.end(), it.value(), ratio);
        }
    }
    if (strokes.empty()) {
        return 1.0;
    }
    // What the strokes reach: a thin face that only touches its colour in a few pixels reads as the
    // lighter grey most of its pixels have.
    std::sort(strokes.begin(), strokes.end());
    return strokes.at(strokes.size() * 9 / 10);
}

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
