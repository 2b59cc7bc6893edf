/*
 * Gives QML pages one object to bind to. A binding calls a property's READ accessor, an assignment
 * calls its WRITE accessor, and the binding is evaluated again when the NOTIFY signal arrives from
 * the presenter through the relay set up in the constructor. Questions that need an argument, and
 * actions, are invokables instead, and signals with arguments bring events and results back. QML
 * looks all these members up by name at run time, so renaming a property, invokable or signal
 * compiles here and breaks the pages that use it.
 */
#pragma once

#include "core/manifest/IDEIntegration.h"
#include "core/types/CoreEnums.h"
#include "installer/engine/InstallerEnums.h"
#include "installer/models/ComponentUIModel.h"
#include "installer/models/ComponentsLevelFilterModel.h"
#include "installer/models/ComponentsModel.h"
#include "installer/models/ComponentsSelectionFilterModel.h"
#include "installer/models/InstalledProductsFilterModel.h"
#include "installer/models/ProductUIModel.h"
#include "installer/models/StepsFilterModel.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace BramoInstaller::InstallClient::UI {

// A forward declaration is enough, as the class holds only a pointer and the source file includes
// the full type. The model headers above are included in full because in Qt 6 the code moc
// generates needs complete types behind pointer properties.
class DataPresenter;

/// What the QML wizard sees as "installerData": the data presenter's state and actions under the names the
/// pages use. It keeps nothing of its own; every property and invokable forwards to the presenter and
/// every signal repeats the presenter's. The presenter (not owned) must outlive it.
class QmlLayer : public QObject
{
    Q_OBJECT
    // clang-format off
    Q_PROPERTY(bool EulaAccepted READ GetEulaAccepted WRITE SetEulaAccepted NOTIFY eulaAcceptedChanged)
    Q_PROPERTY(QString InstallationLocation READ InstallationLocation WRITE SetInstallationLocation NOTIFY installationLocationChanged)
    Q_PROPERTY(QString DownloadLocation READ DownloadLocation WRITE SetDownloadLocation NOTIFY downloadLocationChanged)
    Q_PROPERTY(bool EclipseSupport READ EclipseSupport CONSTANT)
    Q_PROPERTY(bool XCodeSupport READ XCodeSupport CONSTANT)
    Q_PROPERTY(QString SupportedEclipseVersions READ SupportedEclipseVersions CONSTANT)
    Q_PROPERTY(QString SupportedXcodeVersions READ SupportedXcodeVersions CONSTANT)
    Q_PROPERTY(QString EclipsePath READ EclipsePath WRITE SetEclipsePath NOTIFY eclipsePathChanged)
    Q_PROPERTY(QString XCodePath READ XCodePath WRITE SetXCodePath NOTIFY xcodePathChanged)
    Q_PROPERTY(BramoInstaller::DataModel::EclipseSource EclipseSource READ EclipseSource WRITE SetEclipseSource NOTIFY eclipseSourceChanged)
    Q_PROPERTY(BramoInstaller::DataModel::XCodeSource XCodeSource READ XCodeSource WRITE SetXCodeSource NOTIFY xcodeSourceChanged)
    Q_PROPERTY(BramoInstaller::InstallClient::UlvenorConsentStatus UlvenorConsentStatus READ GetUlvenorConsentStatus WRITE SetUlvenorConsentStatus NOTIFY ulvenorConsentStatusChanged)
    Q_PROPERTY(QString InstallationSize READ InstallationSize NOTIFY installationSizeChanged)
    Q_PROPERTY(QString DownloadTotalSize READ DownloadTotalSize NOTIFY downloadSizeChanged)
    Q_PROPERTY(bool ZeroDownloadTotalSize READ ZeroDownloadTotalSize NOTIFY downloadSizeChanged)
    Q_PROPERTY(BramoInstaller::InstallClient::ProxyConfiguration ProxyMode READ GetProxyMode WRITE SetProxyMode NOTIFY proxyModeChanged)
    Q_PROPERTY(QString ProxyServer READ GetProxyServer WRITE SetProxyServer)
    Q_PROPERTY(int ProxyPort READ GetProxyPort WRITE SetProxyPort)
    Q_PROPERTY(QString ProxyLogin READ GetProxyLogin WRITE SetProxyLogin)
    Q_PROPERTY(QString ProxyPassword READ GetProxyPassword WRITE SetProxyPassword)
    Q_PROPERTY(QUrl InstallationGuideLink READ InstallationGuideLink CONSTANT)
    Q_PROPERTY(QUrl GeneralDeveloperForumPage READ GeneralDeveloperForumPage CONSTANT)
    Q_PROPERTY(QUrl FAQsLink READ FAQsLink CONSTANT)
    Q_PROPERTY(BramoInstaller::Core::InstallMode CurrentMode READ CurrentMode WRITE SetCurrentMode NOTIFY installModeChanged)
    Q_PROPERTY(bool ValidComponentsSelection READ ValidComponentsSelection NOTIFY componentsSelectionChanged)
    Q_PROPERTY(bool ValidIDESelection READ ValidIDESelection NOTIFY ideSelectionChanged)
    Q_PROPERTY(QString CustomEclipseError READ CustomEclipseError NOTIFY ideSelectionChanged)
    Q_PROPERTY(QString CustomXcodeError READ CustomXcodeError NOTIFY ideSelectionChanged)
    Q_PROPERTY(bool InstallDirLocked READ InstallDirLocked NOTIFY currentProductChanged)
    Q_PROPERTY(int CurrentOperationIndex READ GetCurrentOperationIndex NOTIFY currentOperationIndexChanged)
    Q_PROPERTY(bool ProductUpdatesCheckInProgress READ GetProductUpdatesCheckInProgress WRITE SetProductUpdatesCheckInProgress NOTIFY productUpdatesCheckStatusChanged)
    Q_PROPERTY(bool InstallActionInProgress READ GetInstallActionInProgress WRITE SetInstallActionInProgress NOTIFY installActionInProgressChanged)
    Q_PROPERTY(bool RollbackAvailable READ GetRollbackAvailable WRITE SetRollbackAvailable NOTIFY rollbackAvailableChanged)
    Q_PROPERTY(bool DownloadRetrying READ IsDownloadRetrying NOTIFY downloadRetryingChanged)
    Q_PROPERTY(QVariantMap RunProgress READ GetRunProgress NOTIFY runProgressChanged)
    Q_PROPERTY(bool EULAProvided READ EULAProvided NOTIFY currentProductChanged)
    Q_PROPERTY(bool IsRecommendedInstallation READ IsRecommendedInstallation WRITE SetIsRecommendedInstallation NOTIFY isRecommendedInstallationChanged)
    Q_PROPERTY(bool OpenGetStartedGuide READ GetOpenGetStartedGuide WRITE SetOpenGetStartedGuide NOTIFY openGetStartedGuideChanged)
    Q_PROPERTY(BramoInstaller::InstallClient::ProductUIModel* CurrentProduct READ CurrentProduct NOTIFY currentProductChanged)
    Q_PROPERTY(BramoInstaller::InstallClient::UI::ComponentsSelectionFilterModel* SelectedComponents READ SelectedComponents NOTIFY installationSummaryModelChanged)
    Q_PROPERTY(BramoInstaller::InstallClient::UI::ComponentsModel* CurrentProductComponents READ CurrentProductComponents NOTIFY currentProductChanged)
    Q_PROPERTY(BramoInstaller::InstallClient::UI::ComponentsLevelFilterModel* CurrentProductTopLevelComponents READ CurrentProductTopLevelComponents NOTIFY currentProductChanged)
    Q_PROPERTY(QStringList CriticalPrerequisites READ CriticalPrerequisites NOTIFY prerequisitesChanged)
    Q_PROPERTY(QStringList WarningPrerequisites READ WarningPrerequisites NOTIFY prerequisitesChanged)
    Q_PROPERTY(QVariantList CriticalPrerequisiteTexts READ CriticalPrerequisiteTexts NOTIFY prerequisitesChanged)
    Q_PROPERTY(QVariantList WarningPrerequisiteTexts READ WarningPrerequisiteTexts NOTIFY prerequisitesChanged)
    Q_PROPERTY(BramoInstaller::InstallClient::UI::InstalledProductsFilterModel* InstalledProducts READ InstalledProducts NOTIFY installedProductsChanged)
    Q_PROPERTY(BramoInstaller::InstallClient::UI::StepsFilterModel* WizardSteps READ WizardSteps NOTIFY wizardStepsChanged)
    Q_PROPERTY(QString CurrentInstanceId READ CurrentInstanceId CONSTANT)
    // clang-format on

public:
    using InstallMode = Core::InstallMode;

    /// Without a presenter the layer logs an error and stays inert: every read answers the empty value.
    explicit QmlLayer(DataPresenter* presenter, QObject* parent = nullptr);
    // Leaves the presenter alone. The QObject base drops the relay connections, so the presenter
    // can go on emitting after the layer is gone.
    ~QmlLayer() override;

    // Property accessors.
    bool GetEulaAccepted() const;
    // Assigning a property does not by itself refresh the bindings on it: that waits for the
    // presenter to emit the matching change signal.
    void SetEulaAccepted(bool accepted);
    // The write half of this property is the invokable SetInstallationLocation further down, so a
    // page can either assign the property or call the method.
    QString InstallationLocation() const;
    QString DownloadLocation() const;
    // This and the next three back CONSTANT properties, as do the link getters and
    // CurrentInstanceId. A binding reads such a property and is never told to read it again, so
    // the answer must be final before the first page asks for it.
    bool EclipseSupport() const;
    bool XCodeSupport() const;
    QString SupportedEclipseVersions() const;
    QString SupportedXcodeVersions() const;
    QString EclipsePath() const;
    QString XCodePath() const;
    // The method has the same name as the enum. Inside the class the bare name therefore means the
    // method, and the type has to be written with its namespace; the same holds for XCodeSource.
    DataModel::EclipseSource EclipseSource() const;
    DataModel::XCodeSource XCodeSource() const;
    UlvenorConsentStatus GetUlvenorConsentStatus() const;
    QString InstallationSize() const;
    QString DownloadTotalSize() const;
    // The total itself is offered as a string, so the test for zero has a property of its own.
    // Both are read again on downloadSizeChanged.
    bool ZeroDownloadTotalSize() const;
    ProxyConfiguration GetProxyMode() const;
    // The server, port, login and password properties have neither NOTIFY nor CONSTANT. A binding
    // gets the value of the moment and does not follow later changes, and the QML engine warns
    // about such bindings; a page should read them when it opens and write them back itself.
    QString GetProxyServer() const;
    void SetProxyServer(const QString& server);
    int GetProxyPort() const;
    void SetProxyPort(int port);
    QString GetProxyLogin() const;
    void SetProxyLogin(const QString& login);
    QString GetProxyPassword() const;
    void SetProxyPassword(const QString& password);
    QUrl InstallationGuideLink() const;
    QUrl GeneralDeveloperForumPage() const;
    QUrl FAQsLink() const;
    // The alias saves typing in C++ only. The property and the invokables spell the enum out in
    // full, because moc records type names as text.
    InstallMode CurrentMode() const;
    bool ValidComponentsSelection() const;
    // Read again on ideSelectionChanged, together with the two custom path errors below, so a page
    // sees the verdict and its messages refreshed by one signal.
    bool ValidIDESelection() const;
    QString CustomEclipseError() const;
    QString CustomXcodeError() const;
    // Tied to currentProductChanged, as is EULAProvided: a binding looks again only when that
    // signal comes, not when some other state of the presenter changes.
    bool InstallDirLocked() const;
    bool GetProductUpdatesCheckInProgress() const;
    void SetProductUpdatesCheckInProgress(bool inProgress);
    bool GetInstallActionInProgress() const;
    void SetInstallActionInProgress(bool inProgress);
    bool GetRollbackAvailable() const;
    void SetRollbackAvailable(bool available);
    bool IsDownloadRetrying() const;
    // Reaches QML as a JavaScript object. It is a copy, so changing its keys in a page does not
    // reach the presenter; updates come as a new map after runProgressChanged.
    QVariantMap GetRunProgress() const;
    bool EULAProvided() const;
    bool IsRecommendedInstallation() const;
    void SetIsRecommendedInstallation(bool recommended);
    bool GetOpenGetStartedGuide() const;
    void SetOpenGetStartedGuide(bool open);
    // The product and the models are read through properties, so the QML engine does not take
    // ownership of them and C++ remains in charge of their lifetime.
    ProductUIModel* CurrentProduct() const;
    ComponentsSelectionFilterModel* SelectedComponents() const;
    ComponentsModel* CurrentProductComponents() const;
    ComponentsLevelFilterModel* CurrentProductTopLevelComponents() const;
    // The four prerequisite getters share prerequisitesChanged, so criticals and warnings are read
    // again in the same round.
    QStringList CriticalPrerequisites() const;
    QStringList WarningPrerequisites() const;
    QVariantList CriticalPrerequisiteTexts() const;
    QVariantList WarningPrerequisiteTexts() const;
    InstalledProductsFilterModel* InstalledProducts() const;
    StepsFilterModel* WizardSteps() const;
    QString CurrentInstanceId() const;

    // Answered here rather than by the presenter.
    Q_INVOKABLE double GetScaleFactor() const { return 1.0; }
    /// The engine's support text, then each of its user-interface errors split into lines.
    Q_INVOKABLE QStringList GetUserErrors() const;

    // Bindings do not track what an invokable returns. A page that shows such an answer has to
    // call again, for example from the handler of a related signal, or the text goes stale.
    Q_INVOKABLE bool IsOfflineMode() const;
    Q_INVOKABLE bool IsMostRecentlyInstalled(BramoInstaller::InstallClient::ProductUIModel* product) const;
    Q_INVOKABLE bool HasInfoLink(BramoInstaller::InstallClient::ProductUIModel* product) const;
    Q_INVOKABLE QUrl GetInfoLink(BramoInstaller::InstallClient::ProductUIModel* product) const;
    Q_INVOKABLE QUrl GetLogLink(BramoInstaller::InstallClient::ProductUIModel* product) const;
    // On this and the other const actions, const only says that the layer's own members stay as
    // they are; the call can still have effects outside.
    Q_INVOKABLE bool OpenExternalUrl(const QUrl& url) const;
    /// The parents are rows of the top-level components model (the cards the entry belongs to).
    Q_INVOKABLE void TryDeselectComponentByData(BramoInstaller::InstallClient::ComponentUIModel* component,
                                                const QList<int>& ignoredParentIndecies);
    // Component indexes and top-level rows are both plain ints, so the compiler cannot notice one
    // being passed for the other.
    Q_INVOKABLE void TryDeselectComponentByIndexInProduct(int componentIndex);
    Q_INVOKABLE void
    DeselectComponents(const QList<BramoInstaller::InstallClient::ComponentUIModel*>& componentsToRemove);
    Q_INVOKABLE void SelectComponentByData(BramoInstaller::InstallClient::ComponentUIModel* component,
                                           const QList<int>& parentsToAlsoSelect);
    Q_INVOKABLE void SelectComponentByIndexInProduct(int componentIndex);
    Q_INVOKABLE bool IsComponentSelected(BramoInstaller::InstallClient::ComponentUIModel* component) const;
    Q_INVOKABLE bool IsIndexedComponentInstalled(int componentIndex) const;
    Q_INVOKABLE bool
    IsComponentInstalled(BramoInstaller::InstallClient::ComponentUIModel* componentData) const;
    // Two overloads share this name. The QML engine chooses by the JavaScript argument, a number
    // for the index form and an object for the pointer form, so a page must not pass an index as a
    // string.
    Q_INVOKABLE bool IsComponentDisabled(int componentIndex) const;
    Q_INVOKABLE bool IsComponentDisabled(BramoInstaller::InstallClient::ComponentUIModel* component) const;
    Q_INVOKABLE QString
    GetComponentDisabledReasonBrief(BramoInstaller::InstallClient::ComponentUIModel* component) const;
    Q_INVOKABLE QString GetComponentDisabledReasonBrief(int componentIndex) const;
    // Only the index form exists for the full text, so a page that holds just a component model
    // can ask for the brief one alone.
    Q_INVOKABLE QString GetComponentDisabledReasonFull(int componentIndex) const;
    Q_INVOKABLE bool HasVisibleComponents() const;
    Q_INVOKABLE void OpenInstallLocation(BramoInstaller::InstallClient::ProductUIModel* product) const;
    Q_INVOKABLE QString GetInstallLocation(BramoInstaller::InstallClient::ProductUIModel* product) const;
    Q_INVOKABLE QStringList GetIDEIntegrationList() const;
    Q_INVOKABLE bool IsIDEIntegrationAvailable() const;
    Q_INVOKABLE bool IsUlvenorPageSkipped() const;
    Q_INVOKABLE QStringList GetCompleteVisualStudioVersions() const;
    Q_INVOKABLE QStringList GetIncompleteVisualStudioVersions() const;
    Q_INVOKABLE QStringList GetMissingVisualStudioVersions() const;
    Q_INVOKABLE QString GetSupportedVisualStudioVersionsText() const;
    Q_INVOKABLE QStringList GetCompleteVisualStudioBuildToolsVersions() const;
    Q_INVOKABLE QString GetVisualStudioName(const QString& version) const;
    Q_INVOKABLE QString GetVisualStudioBuildToolsName(const QString& version) const;
    Q_INVOKABLE bool IsEmbeddedEclipseAvailable() const;
    Q_INVOKABLE bool IsVisualStudioVersionSelected(const QString& version) const;
    Q_INVOKABLE bool IsVisualStudioBuildToolsVersionSelected(const QString& version) const;
    // Also the READ accessor of CurrentOperationIndex. Binding to the property follows
    // currentOperationIndexChanged; calling the method gives a single reading.
    Q_INVOKABLE int GetCurrentOperationIndex() const;
    Q_INVOKABLE bool DoPrerequisitesAllowInstallation() const;
    Q_INVOKABLE void ConfigurePageSequenceFromDashboard(BramoInstaller::Core::InstallMode mode);
    Q_INVOKABLE void ConfigurePageSequenceFromStartup(BramoInstaller::Core::InstallMode mode);
    Q_INVOKABLE void ConfigurePageSequenceFromWelcome(BramoInstaller::Core::InstallMode mode,
                                                      bool isCustomInstall);
    Q_INVOKABLE void StartProductAction(BramoInstaller::InstallClient::ProductUIModel* product,
                                        BramoInstaller::Core::InstallMode mode);
    Q_INVOKABLE QUrl GetFileDialogDefaultFolder() const;
    Q_INVOKABLE QUrl GetUserHomeFolder() const;
    Q_INVOKABLE QString GetEULAText() const;
    Q_INVOKABLE QString GetUlvenorText() const;
    Q_INVOKABLE void DownloadProductUpdate(BramoInstaller::InstallClient::ProductUIModel* currentProduct);
    Q_INVOKABLE void CancelDownloadProductUpdate();
    /// True when the update started and the window is to close.
    Q_INVOKABLE bool RestartWithUpdate();
    Q_INVOKABLE void ResumeDownloadProductUpdate();
    Q_INVOKABLE void ClearIDEErrors();
    Q_INVOKABLE void CopyToClipboard(const QString& text) const;
    // From here to SetXCodeSource each setter is also the WRITE accessor of a property, so
    // assigning and calling end in the same place.
    Q_INVOKABLE void SetCurrentMode(BramoInstaller::Core::InstallMode mode);
    Q_INVOKABLE void SetInstallationLocation(const QString& value);
    Q_INVOKABLE void SetDownloadLocation(const QString& value);
    Q_INVOKABLE void SetEclipsePath(const QString& value);
    Q_INVOKABLE void SetXCodePath(const QString& value);
    Q_INVOKABLE void SetEclipseSource(BramoInstaller::DataModel::EclipseSource value);
    Q_INVOKABLE void SetXCodeSource(BramoInstaller::DataModel::XCodeSource value);
    // No property matches this, since the choice is kept per version: set it with the version and
    // a flag, and read it back with IsVisualStudioVersionSelected. The build tools have a pair of
    // their own.
    Q_INVOKABLE void SetVisualStudioVersionSelected(const QString& version, bool selected);
    Q_INVOKABLE void SetVisualStudioBuildToolsVersionSelected(const QString& version, bool selected);
    Q_INVOKABLE void SetUlvenorConsentStatus(BramoInstaller::InstallClient::UlvenorConsentStatus status);
    Q_INVOKABLE void SetProxyMode(BramoInstaller::InstallClient::ProxyConfiguration mode);
    Q_INVOKABLE void SetProxyFromUI();
    Q_INVOKABLE void RecheckPrerequisites();
    // The checks return nothing. A page learns the outcome from prerequisitesCheckSucceeded or
    // prerequisitesCheckFailed, so it should have its handlers in place before it starts one.
    Q_INVOKABLE void CheckPrerequisites();
    Q_INVOKABLE void CheckPrerequisitesAfterComponentSelection();
    Q_INVOKABLE void CheckPrerequisitesBeforeInstall();
    Q_INVOKABLE void StartInstallation();
    Q_INVOKABLE void ResumeInstallation();
    Q_INVOKABLE void StartRollback();
    Q_INVOKABLE void CheckInternetConnection();
    Q_INVOKABLE void RetryProductLoading();
    Q_INVOKABLE void ReloadInstaller();
    Q_INVOKABLE void ReportEULAShown();
    // moc also registers the form without the default argument, so QML may call this with the path
    // alone, and replaceExisting is then false. A page can ask EulaSaveTargetExists first and pass
    // true once the user agrees.
    Q_INVOKABLE bool SaveEulaAs(const QString& filePath, bool replaceExisting = false);
    Q_INVOKABLE bool EulaSaveTargetExists(const QString& filePath) const;
    Q_INVOKABLE QString GetEulaDefaultSavePath() const;
    Q_INVOKABLE QString GetEulaFileExtension() const;
    Q_INVOKABLE QString GetEulaFilename() const;
    Q_INVOKABLE void OnMainWindowClosing();
    Q_INVOKABLE void OnComponentSelectionMade();
    Q_INVOKABLE QStringList
    GetUpgradedComponentVersions(BramoInstaller::InstallClient::ComponentUIModel* component) const;
    Q_INVOKABLE void SetActionFromDashboard();
    Q_INVOKABLE bool IsActionFromDashboard() const;
    /// Whether the installation that just ended needs a restart of the machine to be complete.
    Q_INVOKABLE bool IsRestartRequired() const;
    Q_INVOKABLE QString GetInstallerVersion() const;
    // Begins with a small letter, unlike the other invokables. QML is case-sensitive, so pages
    // must use this exact spelling.
    Q_INVOKABLE void updatePreventDowngradeStates();

Q_SIGNALS:
    // No property names this signal, nor the two for selected versions, nor
    // componentsSizesChanged. Bindings do not react to them; a page needs a handler that asks the
    // invokables again.
    void detectedVisualStudioVersionsChanged();
    void installationSummaryModelChanged();
    // Refreshes five properties at once: CurrentProduct, its two component models,
    // InstallDirLocked and EULAProvided.
    void currentProductChanged();
    void eulaAcceptedChanged();
    void installationLocationChanged();
    void downloadLocationChanged();
    void eclipsePathChanged();
    void xcodePathChanged();
    void selectedVisualStudioVersionsChanged();
    void selectedVisualStudioBuildToolsVersionsChanged();
    void prerequisitesChanged();
    void ulvenorConsentStatusChanged();
    void installedProductsChanged();
    void installModeChanged();
    void wizardStepsChanged();
    void installationSizeChanged();
    void downloadSizeChanged();
    void proxyModeChanged();
    void eclipseSourceChanged();
    void xcodeSourceChanged();
    void ideSelectionChanged();
    void openGetStartedGuideChanged();
    // Brings both the previous and the requested path, so a handler can show or restore either
    // one. The download counterpart below carries no previous value, so a page that wants to go
    // back must read DownloadLocation.
    void installationLocationProcessed(BramoInstaller::InstallClient::SetLocationStatus status,
                                       QString previousValue, QString requestedValue,
                                       QString restrictedSymbolsMessage);
    void downloadLocationProcessed(BramoInstaller::InstallClient::SetLocationStatus status,
                                   QString requestedValue);
    // The two flags have the same type, and QML handlers take arguments by position, so swapping
    // them would go unnoticed. The failure signal uses the same order.
    void prerequisitesCheckSucceeded(bool afterLoadingPrerequisitesIncluded,
                                     bool isAfterComponentsPrerequisites);
    void prerequisitesCheckFailed(bool afterLoadingPrerequisitesIncluded,
                                  bool isAfterComponentsPrerequisites);
    void connectionOk();
    void connectionFailed();
    /// httpStatus: what the server answered, 0 when it answered nothing.
    void fileDownloadFailed(QString url, int httpStatus);
    void installationProgressChanged(double percentage);
    void installOperationMessageChanged(QString message);
    void integrityCheckProgressChanged(QString filePath, int progress);
    // The amounts and the speed arrive as strings; progress is the one value a page can calculate
    // with.
    void downloadProgressChanged(QString current, QString total, QString speed, double progress);
    void installActionCompleted(BramoInstaller::InstallClient::ProductUIModel* product,
                                BramoInstaller::Core::InstallMode action,
                                BramoInstaller::InstallClient::ExecutionStatus status);
    void checkIdeFinished(bool isListPrerequisitesEmpty);
    void costlyActionStarted();
    // Despite its name the first argument holds component models, not indexes. It has the list
    // type that DeselectComponents takes, so a handler can pass it on as it is.
    void notifyAboutDependencies(QList<BramoInstaller::InstallClient::ComponentUIModel*> indeciesToRemove,
                                 QStringList requiredDependents, QStringList recommendedDependents);
    void componentsSelectionChanged();
    void componentsSizesChanged();
    void currentOperationIndexChanged();
    void productUpdatesCheckStatusChanged();
    void productUpdatesCheckFinished();
    void installActionInProgressChanged();
    void rollbackAvailableChanged();
    void downloadRetryingChanged();
    void runProgressChanged();
    void isRecommendedInstallationChanged();
    void canStartInstallation();
    void canResumeInstallation();
    // An unsigned char holds 0 to 255, while installationProgressChanged carries a double.
    void operationProgressChanged(uchar progress);

private:
    void ConnectToPresenter();
    /// The component models of those rows of the top-level components model; rows out of range are
    /// left out.
    QList<ComponentUIModel*> TopLevelComponentsAt(const QList<int>& rows) const;

    // A bare pointer is not cleared when the presenter is deleted, so the null tests in the
    // accessors cover only a layer that was built without one.
    DataPresenter* presenter;
};

} // namespace BramoInstaller::InstallClient::UI
