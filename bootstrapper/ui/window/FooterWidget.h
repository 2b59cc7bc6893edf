#pragma once

#include <QLabel>
#include <QList>
#include <QWidget>

namespace BramoInstaller::Bootstrapper::UI {

/// The bottom of every page: the program's title on the left, then the page's widgets.
class FooterWidget : public QWidget
{
    Q_OBJECT

public:
    /// A null entry in widgets stands for a stretch.
    explicit FooterWidget(const QList<QWidget*>& widgets, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel titleLabel;
};

} // namespace BramoInstaller::Bootstrapper::UI
