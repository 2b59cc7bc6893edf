#pragma once

#include "bootstrapper/ui/window/Page.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace BramoInstaller::Bootstrapper::UI {

class NavigationButton;

/// Shown when the connection check failed: the user chooses the system proxy, no proxy or a proxy of
/// their own (with an optional login) and tries again with Continue.
class ProxySetupPage : public Page
{
    Q_OBJECT

public:
    ProxySetupPage(ScaleRecord* style, Bootstrapper& controller, QWidget* parent = nullptr);

    void ApplyMetrics() override;

    QRadioButton* GetSystemProxy() const { return systemProxy; }
    QRadioButton* GetNoProxy() const { return noProxy; }
    QRadioButton* GetCustomProxy() const { return customProxy; }
    QLineEdit* GetServerField() const { return serverField; }
    QLineEdit* GetPortField() const { return portField; }
    QCheckBox* GetAuthenticationBox() const { return authenticationBox; }
    QLineEdit* GetLoginField() const { return loginField; }
    QLineEdit* GetPasswordField() const { return passwordField; }
    NavigationButton* GetContinueButton() const { return continueButton; }

protected:
    QWidget* CreateHeader() override;
    QWidget* CreateFooter() override;
    QWidget* CreateMainSection() override;

private Q_SLOTS:
    void toggleCustomProxyEnabled(bool state);
    void toggleAuthenticationVisible(bool state);
    void passProxySettings();

private:
    QRadioButton* systemProxy = nullptr;
    QRadioButton* noProxy = nullptr;
    QRadioButton* customProxy = nullptr;
    QLabel* serverLabel = nullptr;
    QLineEdit* serverField = nullptr;
    QLabel* portLabel = nullptr;
    QLineEdit* portField = nullptr;
    QCheckBox* authenticationBox = nullptr;
    QLabel* loginLabel = nullptr;
    QLineEdit* loginField = nullptr;
    QLabel* passwordLabel = nullptr;
    QLineEdit* passwordField = nullptr;
    NavigationButton* continueButton = nullptr;
};

} // namespace BramoInstaller::Bootstrapper::UI
