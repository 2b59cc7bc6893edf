#pragma once

#include <QWidget>

class QLabel;

namespace BramoInstaller::Bootstrapper::UI {

class NavigationButton;

/// The only content of the window when the bootstrapper's data did not load: the message and OK.
class InitializationErrorWidget : public QWidget
{
    Q_OBJECT

public:
    InitializationErrorWidget(const QString& message, QWidget* parent = nullptr);

    QLabel* GetMessageLabel() const { return messageLabel; }
    NavigationButton* GetOkButton() const { return okButton; }

Q_SIGNALS:
    void okClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* messageLabel;
    NavigationButton* okButton;
};

} // namespace BramoInstaller::Bootstrapper::UI
