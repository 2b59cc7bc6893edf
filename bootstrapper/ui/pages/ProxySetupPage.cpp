#include "bootstrapper/ui/pages/ProxySetupPage.h"

#include "bootstrapper/Bootstrapper.h"
#include "bootstrapper/BootstrapperStrings.h"
#include "bootstrapper/ui/window/FooterWidget.h"
#include "bootstrapper/ui/window/HeaderWidget.h"
#include "bootstrapper/ui/window/NavigationButton.h"
#include "bootstrapper/ui/window/PageMainSection.h"
#include "core/strings/UserVisibleStringsBase.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace BramoInstaller::Bootstrapper::UI {

namespace {

QString Text(const char* key)
{
    return Core::UserVisibleStringsBase::Translate(key);
}

QLabel* BodyLabel(const char* key, QWidget* parent)
{
    auto* label = new QLabel(Text(key), parent);
    label->setProperty("TextType", QStringLiteral("Body Text"));
    return label;
}

} // namespace

ProxySetupPage::ProxySetupPage(ScaleRecord* style, Bootstrapper& controller, QWidget* parent)
    : Page(style, controller, parent)
{
    BuildPage();
}

QWidget* ProxySetupPage::CreateHeader()
{
    return CreateProductHeader();
}

QWidget* ProxySetupPage::CreateFooter()
{
    continueButton = CreateContinueButton();
    connect(continueButton, &QPushButton::clicked, this, [this] {
        continueButton->OnCostlyActionStarted();
        passProxySettings();
    });
    connect(&GetController(), &Bootstrapper::connectionStatusUpdated, continueButton,
            &NavigationButton::OnCostlyActionsFinished);
    return new FooterWidget({nullptr, continueButton}, this);
}

QWidget* ProxySetupPage::CreateMainSection()
{
    auto* section = new PageMainSection(this);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(Metric(QStringLiteral("hPadding")), Metric(QStringLiteral("vPaddingSmall")),
                               Metric(QStringLiteral("hPadding")), Metric(QStringLiteral("vPaddingSmall")));
    layout->addWidget(BodyLabel(BootstrapperStrings::GuiMessageProxyError, section));

    systemProxy = new QRadioButton(Text(BootstrapperStrings::GuiMessageUseSystemProxy), section);
    noProxy = new QRadioButton(Text(BootstrapperStrings::GuiMessageUseNoProxy), section);
    customProxy = new QRadioButton(Text(BootstrapperStrings::GuiMessageUseCustomProxy), section);
    auto* group = new QButtonGroup(section);
    for (QRadioButton* choice : {systemProxy, noProxy, customProxy}) {
        group->addButton(choice);
        layout->addWidget(choice);
    }

    serverLabel = BodyLabel(BootstrapperStrings::GuiMessageCustomProxyServer, section);
    serverField = new QLineEdit(section);
    portLabel = BodyLabel(BootstrapperStrings::GuiMessageCustomProxyPort, section);
    portField = new QLineEdit(section);
    portField->setFixedWidth(50);
    auto* serverRow = new QHBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{serverLabel, serverField, portLabel, portField}) {
        serverRow->addWidget(widget);
    }
    layout->addLayout(serverRow);

    authenticationBox =
        new QCheckBox(Text(BootstrapperStrings::GuiMessageProxyRequiresAuthentication), section);
    layout->addWidget(authenticationBox);

    loginLabel = BodyLabel(BootstrapperStrings::GuiMessageProxyLogin, section);
    loginField = new QLineEdit(section);
    passwordLabel = BodyLabel(BootstrapperStrings::GuiMessageProxyPassword, section);
    passwordField = new QLineEdit(section);
    passwordField->setEchoMode(QLineEdit::Password);
    auto* loginRow = new QHBoxLayout;
    for (QWidget* widget :
         std::initializer_list<QWidget*>{loginLabel, loginField, passwordLabel, passwordField}) {
        loginRow->addWidget(widget);
    }
    layout->addLayout(loginRow);

    connect(customProxy, &QRadioButton::toggled, this, &ProxySetupPage::toggleCustomProxyEnabled);
    connect(authenticationBox, &QCheckBox::toggled, this, &ProxySetupPage::toggleAuthenticationVisible);
    systemProxy->setChecked(true);
    toggleCustomProxyEnabled(false);
    authenticationBox->setChecked(false);
    toggleAuthenticationVisible(false);
    return section;
}

void ProxySetupPage::ApplyMetrics()
{
    Page::ApplyMetrics();
    ApplyButtonIconSize(continueButton);
}

void ProxySetupPage::toggleCustomProxyEnabled(bool state)
{
    for (QWidget* widget :
         std::initializer_list<QWidget*>{serverLabel, serverField, portLabel, portField, authenticationBox,
                                         loginLabel, loginField, passwordLabel, passwordField}) {
        widget->setEnabled(state);
    }
}

void ProxySetupPage::toggleAuthenticationVisible(bool state)
{
    for (QWidget* widget :
         std::initializer_list<QWidget*>{loginLabel, loginField, passwordLabel, passwordField}) {
        widget->setVisible(state);
    }
}

void ProxySetupPage::passProxySettings()
{
    QString host;
    QString login;
    QString password;
    ushort port = 0;
    if (customProxy->isChecked()) {
        host = serverField->text();
        bool isNumber = false;
        port = portField->text().toUShort(&isNumber, 10);
        if (!isNumber) {
            port = 0;
        }
        if (authenticationBox->isChecked()) {
            login = loginField->text();
            password = passwordField->text();
        }
    }
    GetController().SetProxySettings(systemProxy->isChecked(), host, port, login, password);
    // The password is typed again for every attempt: neither the page nor its field keeps it.
    password.fill(QLatin1Char(' '));
    password.clear();
    passwordField->clear();
}

} // namespace BramoInstaller::Bootstrapper::UI
