/*
 * Assembles a page from a header, a main section and a footer that derived classes supply, and
 * sizes them from the style metrics. A derived constructor calls BuildPage, which calls the Create
 * methods; ApplyMetrics may run only after that, and again whenever the metrics change. The window
 * listens to exited, which the product header's close button emits.
 */
#include "bootstrapper/ui/window/Page.h"

#include "bootstrapper/Bootstrapper.h"
#include "bootstrapper/BootstrapperStrings.h"
#include "bootstrapper/ui/style/ScaleRecord.h"
#include "bootstrapper/ui/window/HeaderWidget.h"
#include "bootstrapper/ui/window/NavigationButton.h"
#include "core/manifest/BootstrapperManifest.h"
#include "core/strings/UserVisibleStringsBase.h"

#include <QLayout>
#include <QVBoxLayout>

namespace BramoInstaller::Bootstrapper::UI {

// Nothing is built here: the Create methods are pure virtual and cannot reach a derived class
// while this constructor runs.
Page::Page(ScaleRecord* style, Bootstrapper& controller, QWidget* parent)
    : QWidget(parent), style(style), controller(controller)
{
}

int Page::Metric(const QString& name) const
{
    return style->Metric(name);
}

void Page::BuildPage()
{
    // The order of creation differs from the order on screen, so an override must not use a part
    // that is created after its own.
    footer = CreateFooter();
    mainSection = CreateMainSection();
    header = CreateHeader();
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    layout->addWidget(header);
    layout->addWidget(mainSection);
    layout->addWidget(footer);
}

HeaderWidget* Page::CreateProductHeader()
{
    const std::shared_ptr<DataModel::BootstrapperManifest> manifest =
        controller.GetDataManager().GetBootstrapperManifest();
    // Without a manifest the header gets an empty title, so a page can still be built.
    const QString title =
        manifest ? manifest->GetDisplay().GetCurrentLocalizedResource().GetTitle() : QString();
    auto* productHeader = new HeaderWidget(style, title, this);
    // One signal is passed straight to the other, so the close button and Escape reach the window
    // by the same route.
    connect(productHeader, &HeaderWidget::closeClicked, this, &Page::exited);
    return productHeader;
}

NavigationButton* Page::CreateContinueButton()
{
    auto* button = new NavigationButton(
        Core::UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageButtonContinue), this);
    button->SetAnimatedIcon(QStringLiteral(":/spin-24x24.gif"));
    // The size is read from the metrics once, here; when they change, this has to be called again
    // for the button.
    ApplyButtonIconSize(button);
    return button;
}

void Page::ApplyButtonIconSize(QPushButton* button) const
{
    button->setIconSize(
        QSize(Metric(QStringLiteral("buttonIconWidth")), Metric(QStringLiteral("buttonIconHeight"))));
}

// Needs the three parts from BuildPage, as their pointers are used unchecked; a part without a
// layout is simply skipped.
void Page::ApplyMetrics()
{
    // The height is the sum of the parts: 60 for the header, 300 for the main section and 50 for
    // the footer make 410.
    setFixedSize(Metric(QStringLiteral("windowWidth")), Metric(QStringLiteral("headerHeight")) +
                                                            Metric(QStringLiteral("mainSectionHeight")) +
                                                            Metric(QStringLiteral("footerHeight")));
    if (QLayout* layout = mainSection->layout()) {
        layout->setContentsMargins(Metric(QStringLiteral("hPadding")), Metric(QStringLiteral("vPadding")),
                                   Metric(QStringLiteral("hPadding")), Metric(QStringLiteral("vPadding")));
        layout->setSpacing(Metric(QStringLiteral("layoutSpacing")));
    }
    if (QLayout* layout = footer->layout()) {
        layout->setContentsMargins(Metric(QStringLiteral("hPaddingSmall")), 0,
                                   Metric(QStringLiteral("hPaddingSmall")), 0);
    }
    if (QLayout* layout = header->layout()) {
        // The left margin of 0 lets the logo start at the edge. HeaderWidget subtracts the same
        // padding metric when it fixes the product name's width, so a change here has to be
        // matched there.
        layout->setContentsMargins(0, 0, Metric(QStringLiteral("hPaddingSmall")), 0);
    }
}

} // namespace BramoInstaller::Bootstrapper::UI
