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
