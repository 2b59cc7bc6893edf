#pragma once

#include <QDialog>
#include <QPoint>

class QLabel;
class QVBoxLayout;

namespace BramoInstaller::Bootstrapper::UI {

/// What the window's two small dialogs share: a frameless modal box with a message, centred on the
/// window that owns it whenever it is shown, and dragged like the window.
class PopupDialog : public QDialog
{
    Q_OBJECT

public:
    PopupDialog(const QString& message, QWidget* parent);

    QLabel* GetMessageLabel() const { return messageLabel; }

protected:
    /// The layout below the message, for the buttons.
    QVBoxLayout* GetLayout() const { return layout; }

    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* messageLabel;
    QVBoxLayout* layout;
    QPoint dragOrigin;
};

} // namespace BramoInstaller::Bootstrapper::UI
