#pragma once

#include <QWidget>

class QPushButton;

namespace BramoInstaller::Bootstrapper {
class Bootstrapper;
}

namespace BramoInstaller::Bootstrapper::UI {

class HeaderWidget;
class NavigationButton;
class ScaleRecord;

/// One page of the wizard window, in the frame every page shares: header, main section and footer, top
/// to bottom. Each page builds its three parts and calls BuildPage from its constructor; it talks only to
/// the bootstrapper controller and to its own widgets. The window makes the page changes.
class Page : public QWidget
{
    Q_OBJECT

public:
    Page(ScaleRecord* style, Bootstrapper& controller, QWidget* parent = nullptr);

    /// Sizes from the style metrics: the page's fixed size and the margins of its three parts. A page
    /// that adds to it calls this first.
    virtual void ApplyMetrics();

    QWidget* GetHeader() const { return header; }
    QWidget* GetFooter() const { return footer; }
    QWidget* GetMainSection() const { return mainSection; }

Q_SIGNALS:
    /// The user wants to leave the page (close button, Escape, a cancel button).
    void exited();

protected:
    virtual QWidget* CreateHeader() = 0;
    virtual QWidget* CreateFooter() = 0;
    virtual QWidget* CreateMainSection() = 0;

    /// Creates footer, main section and header, in that order, and lays them out.
    void BuildPage();
    /// The header every page shows: the product's title, and the close button leaves the page.
    HeaderWidget* CreateProductHeader();
    /// The page's first footer button when it starts a check: Continue with the busy animation.
    NavigationButton* CreateContinueButton();
    /// The icon size of a first footer button, from the metrics.
    void ApplyButtonIconSize(QPushButton* button) const;
    int Metric(const QString& name) const;
    Bootstrapper& GetController() const { return controller; }
    ScaleRecord* GetStyle() const { return style; }

private:
    QWidget* header = nullptr;
    QWidget* footer = nullptr;
    QWidget* mainSection = nullptr;
    ScaleRecord* style;
    Bootstrapper& controller;
};

} // namespace BramoInstaller::Bootstrapper::UI
