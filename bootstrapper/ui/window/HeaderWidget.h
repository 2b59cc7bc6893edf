#pragma once

#include <QLabel>
#include <QWidget>

class QPushButton;

namespace BramoInstaller::Bootstrapper::UI {

class ScaleRecord;

/// The top of every page: the maker's logo, the product's name and the close button.
class HeaderWidget : public QWidget
{
    Q_OBJECT

public:
    HeaderWidget(ScaleRecord* style, const QString& productName, QWidget* parent = nullptr);

    QPushButton* GetCloseButton() const { return closeButton; }
    const QLabel& GetProductNameLabel() const { return productNameLabel; }

Q_SIGNALS:
    void closeClicked();

public Q_SLOTS:
    void setClosingEnabled(bool enabled);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* closeButton = nullptr;
    QLabel productNameLabel;
    int closingEnabled = 0;
    ScaleRecord* style = nullptr;
};

} // namespace BramoInstaller::Bootstrapper::UI
