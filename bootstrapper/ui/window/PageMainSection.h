#pragma once

#include <QWidget>

namespace BramoInstaller::Bootstrapper::UI {

/// The main section of a page, between header and footer; a class of its own so that the style sheet
/// gives it its background and size.
class PageMainSection : public QWidget
{
    Q_OBJECT

public:
    explicit PageMainSection(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace BramoInstaller::Bootstrapper::UI
