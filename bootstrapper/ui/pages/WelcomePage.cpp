#include "bootstrapper/ui/pages/WelcomePage.h"

#include "bootstrapper/Bootstrapper.h"
#include "bootstrapper/BootstrapperStrings.h"
#include "bootstrapper/ui/window/FooterWidget.h"
#include "bootstrapper/ui/window/HeaderWidget.h"
#include "bootstrapper/ui/window/NavigationButton.h"
#include "bootstrapper/ui/window/PageMainSection.h"
#include "core/strings/UserVisibleStringsBase.h"

#include <QLabel>
#include <QVBoxLayout>

namespace BramoInstaller::Bootstrapper::UI {

using Core::UserVisibleStringsBase;

WelcomePage::WelcomePage(ScaleRecord* style, Bootstrapper& controller, QWidget* parent)
    : Page(style, controller, parent)
{
    BuildPage();
}

QWidget* WelcomePage::CreateHeader()
{
    return CreateProductHeader();
}

QWidget* WelcomePage::CreateFooter()
{
    continueButton = CreateContinueButton();
    Bootstrapper& controller = GetController();
    connect(continueButton, &QPushButton::clicked, this, [this, &controller] {
        continueButton->OnCostlyActionStarted();
        controller.CheckPreRequisites();
    });
    connect(&controller, &Bootstrapper::requirementsMet, continueButton,
            &NavigationButton::OnCostlyActionsFinished);
    connect(&controller, &Bootstrapper::requirementsNotMet, continueButton,
            &NavigationButton::OnCostlyActionsFinished);
    return new FooterWidget({nullptr, continueButton}, this);
}

QWidget* WelcomePage::CreateMainSection()
{
    auto* section = new PageMainSection(this);
    auto* layout = new QVBoxLayout(section);
    auto* welcome =
        new QLabel(UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageWelcomeMessage), section);
    welcome->setWordWrap(true);
    welcome->setProperty("TextType", QStringLiteral("Heading 1"));
    layout->addWidget(welcome, 0, Qt::AlignVCenter);
    return section;
}

void WelcomePage::ApplyMetrics()
{
    Page::ApplyMetrics();
    ApplyButtonIconSize(continueButton);
}

} // namespace BramoInstaller::Bootstrapper::UI
