/*
 * Passes data between the QML pages and one DataPresenter. The constructor chains the presenter's
 * signals to the signals of the same name here, and the accessors hand reads and writes straight
 * through. News of a change leaves only by the chained signals, as the setters in this code emit
 * nothing themselves. The accessors test the pointer, because a layer built without a presenter
 * still exists and has to answer with a neutral value. Nothing is cached, so two reads in a row
 * can differ when the presenter changed in between.
 */
#include "installer/frontend/QmlLayer.h"

#include "core/log/Log.h"
#include "installer/frontend/DataPresenter.h"

namespace BramoInstaller::InstallClient::UI {

QmlLayer::QmlLayer(DataPresenter* presenter, QObject* parent) : QObject(parent), presenter(presenter)
{
    // Inside the body the name means the parameter, which hides the member; both hold the same
    // pointer by now.
    if (!presenter) {
        Core::LogError(QStringLiteral("Cannot initialize qml layer: data presenter is null"));
        // The object is complete even so: with no connections made it emits none of the
        // presenter's signals, and its setters drop what they are given.
        return;
    }
    Core::LogInfo(QStringLiteral("Connecting to data presenter signals..."));
    ConnectToPresenter();
}

QmlLayer::~QmlLayer() = default;

// Runs once, from the constructor, after the null test. A second run would connect each pair
// again, and pages would then hear every change twice. The connections use member pointers, so a
// pair whose arguments do not fit fails to compile. A new presenter signal reaches QML only when
// it is both declared in the class and chained here.
void QmlLayer::ConnectToPresenter()
{
    // With the default connection type the relay is a direct call when both objects live in one
    // thread. A binding then reads back through the accessor while the presenter is still
    // emitting, so the presenter has to store the new value before it emits.
    connect(presenter, &DataPresenter::detectedVisualStudioVersionsChanged, this,
            &QmlLayer::detectedVisualStudioVersionsChanged);
    connect(presenter, &DataPresenter::installationSummaryModelChanged, this,
            &QmlLayer::installationSummaryModelChanged);
    connect(presenter, &DataPresenter::currentProductChanged, this, &QmlLayer::currentProductChanged);
    connect(presenter, &DataPresenter::eulaAcceptedChanged, this, &QmlLayer::eulaAcceptedChanged);
    connect(presenter, &DataPresenter::installationLocationChanged, this,
            &QmlLayer::installationLocationChanged);
    connect(presenter, &DataPresenter::downloadLocationChanged, this, &QmlLayer::downloadLocationChanged);
    connect(presenter, &DataPresenter::eclipsePathChanged, this, &QmlLayer::eclipsePathChanged);
    connect(presenter, &DataPresenter::xcodePathChanged, this, &QmlLayer::xcodePathChanged);
    connect(presenter, &DataPresenter::selectedVisualStudioVersionsChanged, this,
            &QmlLayer::selectedVisualStudioVersionsChanged);
    connect(presenter, &DataPresenter::selectedVisualStudioBuildToolsVersionsChanged, this,
            &QmlLayer::selectedVisualStudioBuildToolsVersionsChanged);
    connect(presenter, &DataPresenter::prerequisitesChanged, this, &QmlLayer::prerequisitesChanged);
    connect(presenter, &DataPresenter::ulvenorConsentStatusChanged, this,
            &QmlLayer::ulvenorConsentStatusChanged);
    connect(presenter, &DataPresenter::installedProductsChanged, this, &QmlLayer::installedProductsChanged);
    connect(presenter, &DataPresenter::installModeChanged, this, &QmlLayer::installModeChanged);
    connect(presenter, &DataPresenter::wizardStepsChanged, this, &QmlLayer::wizardStepsChanged);
    connect(presenter, &DataPresenter::installationSizeChanged, this, &QmlLayer::installationSizeChanged);
    connect(presenter, &DataPresenter::downloadSizeChanged, this, &QmlLayer::downloadSizeChanged);
    connect(presenter, &DataPresenter::proxyModeChanged, this, &QmlLayer::proxyModeChanged);
    connect(presenter, &DataPresenter::eclipseSourceChanged, this, &QmlLayer::eclipseSourceChanged);
    connect(presenter, &DataPresenter::xcodeSourceChanged, this, &QmlLayer::xcodeSourceChanged);
    connect(presenter, &DataPresenter::ideSelectionChanged, this, &QmlLayer::ideSelectionChanged);
    connect(presenter, &DataPresenter::openGetStartedGuideChanged, this,
            &QmlLayer::openGetStartedGuideChanged);
    // From here on some signals carry arguments. Chaining signal to signal hands them over
    // unchanged and in the same order, so both declarations must be edited together.
    connect(presenter, &DataPresenter::installationLocationProcessed, this,
            &QmlLayer::installationLocationProcessed);
    connect(presenter, &DataPresenter::downloadLocationProcessed, this, &QmlLayer::downloadLocationProcessed);
    connect(presenter, &DataPresenter::prerequisitesCheckSucceeded, this,
            &QmlLayer::prerequisitesCheckSucceeded);
    connect(presenter, &DataPresenter::prerequisitesCheckFailed, this, &QmlLayer::prerequisitesCheckFailed);
    connect(presenter, &DataPresenter::connectionOk, this, &QmlLayer::connectionOk);
    connect(presenter, &DataPresenter::connectionFailed, this, &QmlLayer::connectionFailed);
    connect(presenter, &DataPresenter::fileDownloadFailed, this, &QmlLayer::fileDownloadFailed);
    connect(presenter, &DataPresenter::installationProgressChanged, this,
            &QmlLayer::installationProgressChanged);
    connect(presenter, &DataPresenter::installOperationMessageChanged, this,
            &QmlLayer::installOperationMessageChanged);
    connect(presenter, &DataPresenter::integrityCheckProgressChanged, this,
            &QmlLayer::integrityCheckProgressChanged);
    connect(presenter, &DataPresenter::downloadProgressChanged, this, &QmlLayer::downloadProgressChanged);
    connect(presenter, &DataPresenter::installActionCompleted, this, &QmlLayer::installActionCompleted);
    connect(presenter, &DataPresenter::checkIdeFinished, this, &QmlLayer::checkIdeFinished);
    connect(presenter, &DataPresenter::costlyActionStarted, this, &QmlLayer::costlyActionStarted);
    connect(presenter, &DataPresenter::notifyAboutDependencies, this, &QmlLayer::notifyAboutDependencies);
    connect(presenter, &DataPresenter::componentsSelectionChanged, this,
            &QmlLayer::componentsSelectionChanged);
    connect(presenter, &DataPresenter::componentsSizesChanged, this, &QmlLayer::componentsSizesChanged);
    connect(presenter, &DataPresenter::currentOperationIndexChanged, this,
            &QmlLayer::currentOperationIndexChanged);
    connect(presenter, &DataPresenter::productUpdatesCheckStatusChanged, this,
            &QmlLayer::productUpdatesCheckStatusChanged);
    connect(presenter, &DataPresenter::productUpdatesCheckFinished, this,
            &QmlLayer::productUpdatesCheckFinished);
    connect(presenter, &DataPresenter::installActionInProgressChanged, this,
            &QmlLayer::installActionInProgressChanged);
    connect(presenter, &DataPresenter::rollbackAvailableChanged, this, &QmlLayer::rollbackAvailableChanged);
    connect(presenter, &DataPresenter::downloadRetryingChanged, this, &QmlLayer::downloadRetryingChanged);
    connect(presenter, &DataPresenter::runProgressChanged, this, &QmlLayer::runProgressChanged);
    connect(presenter, &DataPresenter::isRecommendedInstallationChanged, this,
            &QmlLayer::isRecommendedInstallationChanged);
    connect(presenter, &DataPresenter::canStartInstallation, this, &QmlLayer::canStartInstallation);
    connect(presenter, &DataPresenter::canResumeInstallation, this, &QmlLayer::canResumeInstallation);
    connect(presenter, &DataPresenter::operationProgressChanged, this, &QmlLayer::operationProgressChanged);
}

// Turns row numbers from QML into component pointers. The result follows the order of rows and
// keeps duplicates, but it can be shorter than rows, so the two lists cannot be matched up by
// position. It uses the presenter and its top-level model untested, so both must exist when it is
// called.
QList<ComponentUIModel*> QmlLayer::TopLevelComponentsAt(const QList<int>& rows) const
{
    QList<ComponentUIModel*> components;
    // The rows count within this filtered model, not within the full components model; the same
    // number can mean another component there.
    ComponentsLevelFilterModel* topLevel = presenter->CurrentProductTopLevelComponents();
    for (const int row : rows) {
        // Drops negative rows and rows past the end. With three rows in the model, {2, -1, 3, 0}
        // yields the components of rows 2 and 0.
        if (row >= 0 && row < topLevel->rowCount()) {
            // The role number is defined by ComponentsModel but used on the filter model, so the
            // two must go on sharing roles. A QVariant holding some other type would convert to a
            // null pointer, which would still be added to the list.
            components
                << topLevel->index(row, 0).data(ComponentsModel::ComponentRole).value<ComponentUIModel*>();
        }
    }
    return components;
}

QStringList QmlLayer::GetUserErrors() const
{
    // Without a presenter the list is really empty; otherwise it has at least one entry, the
    // support text.
    if (!presenter) {
        return {};
    }
    // The braces make a list of one element. The support text goes in whole, even when it is empty
    // or has line breaks of its own.
    QStringList errors{presenter->GetErrorSupportText()};
    for (const QString& error : presenter->GetUserErrors()) {
        // Support text S with the errors "a\nb" and "c" gives S, a, b, c. Empty parts are kept, so
        // a blank line inside an error stays a blank entry.
        errors << error.split(QLatin1Char('\n'));
    }
    return errors;
}

// The accessors below follow this pattern: ask the presenter, or fall back to a fixed value that a
// page can bind to without a script error.
bool QmlLayer::GetEulaAccepted() const
{
    return presenter ? presenter->GetEulaAccepted() : false;
}

// Without a presenter the value is dropped silently, and no notify signal follows. The same goes
// for the other setters here.
void QmlLayer::SetEulaAccepted(bool accepted)
{
    if (presenter) {
        presenter->SetEulaAccepted(accepted);
    }
}

QString QmlLayer::InstallationLocation() const
{
    return presenter ? presenter->InstallationLocation() : QString();
}

QString QmlLayer::DownloadLocation() const
{
    return presenter ? presenter->DownloadLocation() : QString();
}

bool QmlLayer::EclipseSupport() const
{
    return presenter ? presenter->EclipseSupport() : false;
}

bool QmlLayer::XCodeSupport() const
{
    return presenter ? presenter->XCodeSupport() : false;
}

QString QmlLayer::SupportedEclipseVersions() const
{
    return presenter ? presenter->SupportedEclipseVersions() : QString();
}

QString QmlLayer::SupportedXcodeVersions() const
{
    return presenter ? presenter->SupportedXcodeVersions() : QString();
}

QString QmlLayer::EclipsePath() const
{
    return presenter ? presenter->EclipsePath() : QString();
}

QString QmlLayer::XCodePath() const
{
    return presenter ? presenter->XCodePath() : QString();
}

// None is also the answer when there is no presenter, so a page cannot tell that case from a
// presenter that reports None.
DataModel::EclipseSource QmlLayer::EclipseSource() const
{
    return presenter ? presenter->EclipseSource() : DataModel::EclipseSource::None;
}

DataModel::XCodeSource QmlLayer::XCodeSource() const
{
    return presenter ? presenter->XCodeSource() : DataModel::XCodeSource::None;
}

// The fallback is Unknown, so a missing presenter is not taken for a consent or a refusal.
UlvenorConsentStatus QmlLayer::GetUlvenorConsentStatus() const
{
    return presenter ? presenter->GetUlvenorConsentStatus() : UlvenorConsentStatus::Unknown;
}

QString QmlLayer::InstallationSize() const
{
    return presenter ? presenter->InstallationSize() : QString();
}

QString QmlLayer::DownloadTotalSize() const
{
    return presenter ? presenter->DownloadTotalSize() : QString();
}

// False without a presenter, although DownloadTotalSize is then empty: an unknown size is not
// reported as a zero one.
bool QmlLayer::ZeroDownloadTotalSize() const
{
    return presenter ? presenter->ZeroDownloadTotalSize() : false;
}

// The fallback here is a working mode, SystemProxy, not an empty or None value.
ProxyConfiguration QmlLayer::GetProxyMode() const
{
    return presenter ? presenter->GetProxyMode() : ProxyConfiguration::SystemProxy;
}

QString QmlLayer::GetProxyServer() const
{
    return presenter ? presenter->GetProxyServer() : QString();
}

void QmlLayer::SetProxyServer(const QString& server)
{
    if (presenter) {
        presenter->SetProxyServer(server);
    }
}

int QmlLayer::GetProxyPort() const
{
    return presenter ? presenter->GetProxyPort() : 0;
}

void QmlLayer::SetProxyPort(int port)
{
    if (presenter) {
        // QML hands over an int while the presenter takes 16 bits. Ports from 0 to 65535 pass
        // unchanged; anything else wraps modulo 65536, so 65537 would arrive as 1 and -1 as 65535.
        presenter->SetProxyPort(static_cast<quint16>(port));
    }
}

QString QmlLayer::GetProxyLogin() const
{
    return presenter ? presenter->GetProxyLogin() : QString();
}

void QmlLayer::SetProxyLogin(const QString& login)
{
    if (presenter) {
        presenter->SetProxyLogin(login);
    }
}

QString QmlLayer::GetProxyPassword() const
{
    return presenter ? presenter->GetProxyPassword() : QString();
}

void QmlLayer::SetProxyPassword(const QString& password)
{
    if (presenter) {
        presenter->SetProxyPassword(password);
    }
}

QUrl QmlLayer::InstallationGuideLink() const
{
    return presenter ? presenter->InstallationGuideLink() : QUrl();
}

QUrl QmlLayer::GeneralDeveloperForumPage() const
{
    return presenter ? presenter->GeneralDeveloperForumPage() : QUrl();
}

QUrl QmlLayer::FAQsLink() const
{
    return presenter ? presenter->FAQsLink() : QUrl();
}

QmlLayer::InstallMode QmlLayer::CurrentMode() const
{
    return presenter ? presenter->CurrentMode() : InstallMode::None;
}

// Without a presenter the selection counts as invalid, as it does in ValidIDESelection.
bool QmlLayer::ValidComponentsSelection() const
{
    return presenter ? presenter->ValidComponentsSelection() : false;
}

bool QmlLayer::ValidIDESelection() const
{
    return presenter ? presenter->ValidIDESelection() : false;
}

QString QmlLayer::CustomEclipseError() const
{
    return presenter ? presenter->CustomEclipseError() : QString();
}

QString QmlLayer::CustomXcodeError() const
{
    return presenter ? presenter->CustomXcodeError() : QString();
}

bool QmlLayer::InstallDirLocked() const
{
    return presenter ? presenter->InstallDirLocked() : false;
}

bool QmlLayer::GetProductUpdatesCheckInProgress() const
{
    return presenter ? presenter->GetProductUpdatesCheckInProgress() : false;
}

void QmlLayer::SetProductUpdatesCheckInProgress(bool inProgress)
{
    if (presenter) {
        presenter->SetProductUpdatesCheckInProgress(inProgress);
    }
}

bool QmlLayer::GetInstallActionInProgress() const
{
    return presenter ? presenter->GetInstallActionInProgress() : false;
}

void QmlLayer::SetInstallActionInProgress(bool inProgress)
{
    if (presenter) {
        presenter->SetInstallActionInProgress(inProgress);
    }
}

bool QmlLayer::GetRollbackAvailable() const
{
    return presenter ? presenter->GetRollbackAvailable() : false;
}

void QmlLayer::SetRollbackAvailable(bool available)
{
    if (presenter) {
        presenter->SetRollbackAvailable(available);
    }
}

// Gives the same answer as the conditional form used elsewhere: false when there is no presenter.
bool QmlLayer::IsDownloadRetrying() const
{
    return presenter && presenter->IsDownloadRetrying();
}

// In the empty fallback map each key a page looks up is undefined, so a binding that computes with
// a key must allow for that.
QVariantMap QmlLayer::GetRunProgress() const
{
    return presenter ? presenter->GetRunProgress() : QVariantMap();
}

bool QmlLayer::EULAProvided() const
{
    return presenter ? presenter->EULAProvided() : false;
}

bool QmlLayer::IsRecommendedInstallation() const
{
    return presenter ? presenter->IsRecommendedInstallation() : false;
}

void QmlLayer::SetIsRecommendedInstallation(bool recommended)
{
    if (presenter) {
        presenter->SetIsRecommendedInstallation(recommended);
    }
}

bool QmlLayer::GetOpenGetStartedGuide() const
{
    return presenter ? presenter->GetOpenGetStartedGuide() : false;
}

void QmlLayer::SetOpenGetStartedGuide(bool open)
{
    if (presenter) {
        presenter->SetOpenGetStartedGuide(open);
    }
}

// The getters for the product and the models fall back to null. In QML, reading a member of null
// raises a TypeError, so a page that can load without a presenter has to test the object first.
ProductUIModel* QmlLayer::CurrentProduct() const
{
    return presenter ? presenter->CurrentProduct() : nullptr;
}

ComponentsSelectionFilterModel* QmlLayer::SelectedComponents() const
{
    return presenter ? presenter->SelectedComponents() : nullptr;
}

ComponentsModel* QmlLayer::CurrentProductComponents() const
{
    return presenter ? presenter->CurrentProductComponents() : nullptr;
}

// TopLevelComponentsAt reads its rows from this same model, so row numbers taken from a view on it
// can be passed back as they are.
ComponentsLevelFilterModel* QmlLayer::CurrentProductTopLevelComponents() const
{
    return presenter ? presenter->CurrentProductTopLevelComponents() : nullptr;
}

QStringList QmlLayer::CriticalPrerequisites() const
{
    return presenter ? presenter->CriticalPrerequisites() : QStringList();
}

QStringList QmlLayer::WarningPrerequisites() const
{
    return presenter ? presenter->WarningPrerequisites() : QStringList();
}

QVariantList QmlLayer::CriticalPrerequisiteTexts() const
{
    return presenter ? presenter->CriticalPrerequisiteTexts() : QVariantList();
}

QVariantList QmlLayer::WarningPrerequisiteTexts() const
{
    return presenter ? presenter->WarningPrerequisiteTexts() : QVariantList();
}

InstalledProductsFilterModel* QmlLayer::InstalledProducts() const
{
    return presenter ? presenter->InstalledProducts() : nullptr;
}

StepsFilterModel* QmlLayer::WizardSteps() const
{
    return presenter ? presenter->WizardSteps() : nullptr;
}

QString QmlLayer::CurrentInstanceId() const
{
    return presenter ? presenter->CurrentInstanceId() : QString();
}

} // namespace BramoInstaller::InstallClient::UI
