#pragma once

#include "core/types/CoreEnums.h"
#include "installer/models/InstallerPage.h"

#include <QAbstractListModel>
#include <QList>

namespace BramoInstaller::InstallClient::UI {

/// The wizard's page sequence for the current run, and the only authority on navigation: it builds the
/// sequence for the place the wizard starts from and answers which page comes next, before or now.
class StepsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles
    {
        StepRole = Qt::UserRole + 201,
        StepIndexRole = Qt::UserRole + 202,
        StepStateRole = Qt::UserRole + 203,
    };

    struct Step
    {
        InstallerPage page = InstallerPage::Undefined;
        PageState state = PageState::None;
        bool operator==(const Step& other) const { return page == other.page && state == other.state; }
    };

    explicit StepsModel(QObject* parent = nullptr);

    /// Throws Core::CoreException for install mode, which never starts from the dashboard.
    void ConfigurePageSequenceFromDashboard(Core::InstallMode mode, PageState ideIntegrationState);
    void ConfigurePageSequenceFromStartup(Core::InstallMode mode, PageState ideIntegrationState);
    /// Throws Core::CoreException for modes other than install and download.
    void ConfigurePageSequenceFromWelcome(Core::InstallMode mode, bool isCustomInstall,
                                          PageState ideIntegrationState, PageState consentState);

    /// Each answers the page to load; InstallationFail when no step qualifies.
    InstallerPage GoNext();
    InstallerPage GoBack();
    InstallerPage GoCurrent();

    InstallerPage GetPage(int index) const;
    PageState GetPageState(int index) const;
    int GetCurrentStep() const { return currentStep; }

    /// Same steps and same current index.
    bool operator==(const StepsModel& other) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

Q_SIGNALS:
    void currentStepChanged();

private:
    void SetSteps(const QList<Step>& newSteps);
    InstallerPage Move(int direction, const char* what);
    InstallerPage Fail(const QString& what, int index);

    QList<Step> steps;
    int currentStep = -1;
};

} // namespace BramoInstaller::InstallClient::UI
