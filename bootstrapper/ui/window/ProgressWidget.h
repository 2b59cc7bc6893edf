#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace BramoInstaller::Bootstrapper::UI {

/// One row of the progress page: a title on the left, a value and a total on the right, a bar below.
class ProgressWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ProgressWidget(QWidget* parent = nullptr);

    void SetTitle(const QString& text);
    /// An emphasised value is shown as a heading.
    void SetValueText(const QString& text, bool emphasised);
    void SetTotalText(const QString& text);
    /// Keeps room for the widest total the row will show, in the total's font as the style sheet sets it,
    /// so that a new total shows whole in the very frame it first appears in, before the row is laid out
    /// anew.
    void ReserveTotalWidth(const QString& widest);
    void SetValue(int percent);
    QSize sizeHint() const override { return QSize(521, 50); }

    QLabel* GetTitleLabel() const { return titleLabel; }
    QLabel* GetValueLabel() const { return valueLabel; }
    QLabel* GetTotalLabel() const { return totalLabel; }
    QProgressBar* GetBar() const { return bar; }

private:
    QLabel* titleLabel;
    QLabel* valueLabel;
    QLabel* totalLabel;
    QProgressBar* bar;
};

} // namespace BramoInstaller::Bootstrapper::UI
