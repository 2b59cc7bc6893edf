/*
 * Gives C++ interface code one QObject through which to read and drive the installer wizard.
 * Checks, downloads and installations are started by methods that mostly return void; signals such
 * as prerequisitesCheckSucceeded and installActionCompleted carry the outcome, so a receiver has
 * to be connected before the work starts. Private slots take the reports coming back and work on
 * the same flags, run progress and item models that the public getters expose. No method in the
 * public section is a slot or Q_INVOKABLE, so the meta-object system does not offer them by name
 * and a C++ caller is needed.
 */
#pragma once

#include "core/installclient/Index.h"
#include "core/manifest/Display.h"
#include "core/manifest/IDEIntegration.h"
#include "core/manifest/ManifestEnums.h"
#include "core/types/CoreEnums.h"
#include "installer/engine/InstallerEnums.h"
#include "installer/frontend/PrerequisiteChecklist.h"
#include "installer/frontend/RunProgress.h"
#include "installer/models/ComponentUIModel.h"
#include "installer/models/ComponentsLevelFilterModel.h"
#include "installer/models/ComponentsModel.h"
#include "installer/models/ComponentsSelectionFilterModel.h"
#include "installer/models/InstalledProductsFilterModel.h"
#include "installer/models/InstalledProductsModel.h"
#include "installer/models/ProductUIModel.h"
#include "installer/models/StepsFilterModel.h"
#include "installer/models/StepsModel.h"

#include <QMap>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace BramoInstaller::InstallClient {
// Forward declarations are enough because the header only holds or passes pointers to these two
// types; code that calls their members has to include the full definitions.
class IInstaller;
class IInstallProgressInfo;
} // namespace BramoInstaller::InstallClient

namespace BramoInstaller::InstallClient::UI {

/// The wizard's state between the engine and QML, on the main thread: it owns the item models, turns the
/// engine's signals into the wizard's, keeps the little state the engine does not (licence accepted,
/// recommended install, proxy fields, IDE path errors, the prerequisite checklist, the last installed
/// product), builds each mode's page sequence and hands every user action to the engine. Decisions about
/// products, components, locations and prerequisites stay the engine's.
class DataPresenter : public QObject
{
    Q_OBJECT

public:
    /// The installer (not owned) must outlive the presenter; without one the presenter stays inert.
    explicit DataPresenter(IInstaller* installer, QObject* parent = nullptr);
    ~DataPresenter() override;

    // Flags and fields of the wizard.
    bool GetEulaAccepted() const { return eulaAccepted; }
    void SetEulaAccepted(bool accepted);
    bool IsRecommendedInstallation() const { return recommendedInstallation; }
    void SetIsRecommendedInstallation(bool recommended);
    bool GetOpenGetStartedGuide() const { return openGetStartedGuide; }
    void SetOpenGetStartedGuide(bool open);
    bool GetInstallActionInProgress() const { return installActionInProgress; }
    // Set from outside, unlike runStarted, which has no public setter. The two flags are stored
    // separately and can differ, so test the one whose meaning is needed.
    void SetInstallActionInProgress(bool inProgress);
    bool GetRollbackAvailable() const { return rollbackAvailable; }
    // The flag starts as true. The parameterless slot setRollbackUnavailable exists beside this
    // setter so that a signal without arguments can be connected to it.
    void SetRollbackAvailable(bool available);
    /// From the start of an installation until the engine reports its end, also before its first
    /// operation has started; an update's download is no installation.
    bool IsRunStarted() const { return runStarted; }
    /// A failed download of the run is being tried again, until bytes arrive again or the run goes on
    /// without it.
    bool IsDownloadRetrying() const { return downloadRetrying; }
    /// What the progress page shows of the run now (RunProgress::ToMap).
    QVariantMap GetRunProgress() const { return runProgress.ToMap(); }
    bool IsOfflineMode() const { return offline; }
    // Replaces the whole stored list instead of appending, and emits nothing, so parameters from
    // an earlier call are gone after the next one.
    void SetUpdateForwardedParameters(const QStringList& parameters)
    {
        updateForwardedParameters = parameters;
    }

    // Locations.
    QString InstallationLocation() const;
    void SetInstallationLocation(const QString& value);
    QString DownloadLocation() const;
    void SetDownloadLocation(const QString& value);
    QUrl GetFileDialogDefaultFolder() const;
    QUrl GetUserHomeFolder() const;
    bool InstallDirLocked() const;

    // Sizes, texts and links.
    QString InstallationSize() const;
    QString DownloadTotalSize() const;
    // Spares callers from parsing DownloadTotalSize, which is display text and unsuitable for
    // comparing with zero.
    bool ZeroDownloadTotalSize() const;
    QUrl InstallationGuideLink() const;
    QUrl GeneralDeveloperForumPage() const;
    QUrl FAQsLink() const;
    QStringList CriticalPrerequisites() const;
    QStringList WarningPrerequisites() const;
    /// The same results for the restricted-HTML text item: per result a list of two paragraphs (title,
    /// message), each a list of tokens with "UserText" and "Url" (empty for a word).
    QVariantList CriticalPrerequisiteTexts() const;
    QVariantList WarningPrerequisiteTexts() const;
    QString CurrentInstanceId() const;
    QStringList GetUserErrors() const;
    /// The engine's support text for a user at the window.
    QString GetErrorSupportText() const;
    bool IsRestartRequired() const;
    QString GetInstallerVersion() const;
    bool EULAProvided() const;
    QString GetEULAText() const;
    QString GetUlvenorText() const;
    // The result must be checked, since false is the only failure report this call hands back.
    // EulaSaveTargetExists lets a caller find out beforehand whether replaceExisting matters for
    // the chosen path.
    bool SaveEulaAs(const QString& filePath, bool replaceExisting) const;
    /// Something already stands at the path the licence would be saved to.
    bool EulaSaveTargetExists(const QString& filePath) const;
    QString GetEulaDefaultSavePath() const;
    QString GetEulaFileExtension() const;
    QString GetEulaFilename() const;
    void ReportEULAShown() const;
    void CopyToClipboard(const QString& text) const;

    // Consent.
    UlvenorConsentStatus GetUlvenorConsentStatus() const;
    void SetUlvenorConsentStatus(UlvenorConsentStatus status);
    bool IsUlvenorPageSkipped() const;

    // Modes and the page sequence.
    Core::InstallMode CurrentMode() const;
    void SetCurrentMode(Core::InstallMode mode);
    void ConfigurePageSequenceFromDashboard(Core::InstallMode mode);
    void ConfigurePageSequenceFromStartup(Core::InstallMode mode);
    void ConfigurePageSequenceFromWelcome(Core::InstallMode mode, bool isCustomInstall);
    // Takes no argument, so it cannot be used to clear the flag that IsActionFromDashboard
    // returns.
    void SetActionFromDashboard();
    bool IsActionFromDashboard() const { return actionFromDashboard; }

    // Models.
    ProductUIModel* CurrentProduct() const { return currentProduct.get(); }
    // This getter and the four below return the address of a member object: the result is not
    // null, belongs to the presenter, must not be deleted and becomes invalid when the presenter
    // is destroyed.
    ComponentsModel* CurrentProductComponents() { return &componentsModel; }
    ComponentsLevelFilterModel* CurrentProductTopLevelComponents() { return &topLevelComponents; }
    ComponentsSelectionFilterModel* SelectedComponents() { return &selectedComponents; }
    InstalledProductsFilterModel* InstalledProducts() { return &installedProducts; }
    StepsFilterModel* WizardSteps() { return &wizardSteps; }
    // Read from the filter model on each call and not cached here, so selectedComponents stays the
    // single holder of the current position.
    int CurrentOperationIndex() const { return selectedComponents.GetCurrentOperationIndex(); }

    // Components.
    bool ValidComponentsSelection() const;
    bool HasVisibleComponents() const;
    void SelectComponentByData(ComponentUIModel* component,
                               const QList<ComponentUIModel*>& parentsToAlsoSelect);
    void SelectComponentByIndexInProduct(int componentIndex);
    // Returns no result, so the caller cannot tell from the call itself whether the component was
    // deselected. The parents to leave out of consideration are passed explicitly in
    // ignoredParents.
    void TryDeselectComponentByData(ComponentUIModel* component,
                                    const QList<ComponentUIModel*>& ignoredParents);
    void TryDeselectComponentByIndexInProduct(int componentIndex);
    void DeselectComponents(const QList<ComponentUIModel*>& componentsToRemove);
    bool IsComponentSelected(ComponentUIModel* component) const;
    bool IsComponentInstalled(ComponentUIModel* component) const;
    bool IsIndexedComponentInstalled(int componentIndex) const;
    bool IsComponentDisabled(int componentIndex) const;
    // Overloaded with the int version: a literal 0 selects the index overload, while nullptr
    // selects this one. The same holds for the two GetComponentDisabledReasonBrief overloads.
    bool IsComponentDisabled(ComponentUIModel* component) const;
    QString GetComponentDisabledReasonBrief(ComponentUIModel* component) const;
    QString GetComponentDisabledReasonBrief(int componentIndex) const;
    QString GetComponentDisabledReasonFull(int componentIndex) const;
    QStringList GetUpgradedComponentVersions(ComponentUIModel* component) const;
    void OnComponentSelectionMade();

    // IDE integration.
    QStringList GetIDEIntegrationList() const;
    bool IsIDEIntegrationAvailable() const;
    bool IsEmbeddedEclipseAvailable() const;
    bool EclipseSupport() const;
    bool XCodeSupport() const;
    QString SupportedEclipseVersions() const;
    QString SupportedXcodeVersions() const;
    QString EclipsePath() const;
    void SetEclipsePath(const QString& value);
    QString XCodePath() const;
    void SetXCodePath(const QString& value);
    // The method has the same name as the enum it returns. Inside the class the plain name means
    // the method, so the type has to be written as DataModel::EclipseSource; XCodeSource below
    // follows the same rule.
    DataModel::EclipseSource EclipseSource() const;
    void SetEclipseSource(DataModel::EclipseSource source);
    DataModel::XCodeSource XCodeSource() const;
    void SetXCodeSource(DataModel::XCodeSource source);
    bool ValidIDESelection() const;
    QString CustomEclipseError() const { return customEclipseError; }
    QString CustomXcodeError() const { return customXcodeError; }
    // Covers the stored messages for both IDEs in one call; the private slots
    // clearEclipsePathError and clearXcodePathError are the separate, signal-friendly
    // counterparts.
    void ClearIDEErrors();
    QStringList GetCompleteVisualStudioVersions() const;
    QStringList GetIncompleteVisualStudioVersions() const;
    QStringList GetMissingVisualStudioVersions() const;
    // Build Tools have just this list of complete versions; the incomplete and missing lists above
    // have no Build Tools counterpart.
    QStringList GetCompleteVisualStudioBuildToolsVersions() const;
    QString GetSupportedVisualStudioVersionsText() const;
    QString GetVisualStudioName(const QString& version) const;
    QString GetVisualStudioBuildToolsName(const QString& version) const;
    bool IsVisualStudioVersionSelected(const QString& version) const;
    bool IsVisualStudioBuildToolsVersionSelected(const QString& version) const;
    // The version string is the key. Visual Studio and its Build Tools have separate setters and
    // separate change signals, so a caller handling both for one version has to address each.
    void SetVisualStudioVersionSelected(const QString& version, bool selected);
    void SetVisualStudioBuildToolsVersionSelected(const QString& version, bool selected);

    // Proxy.
    ProxyConfiguration GetProxyMode() const { return proxyMode; }
    // Like the server, port, login and password setters below, this only stores the value: no
    // signal is emitted and the engine is not told.
    void SetProxyMode(ProxyConfiguration mode) { proxyMode = mode; }
    QString GetProxyServer() const { return proxyServer; }
    void SetProxyServer(const QString& server) { proxyServer = server; }
    int GetProxyPort() const { return proxyPort; }
    // Callers should pass 0 to 65535. The cast keeps the low 16 bits, so 70000 would be stored as
    // 4464 (70000 - 65536) and GetProxyPort would return that number.
    void SetProxyPort(int port) { proxyPort = static_cast<quint16>(port); }
    QString GetProxyLogin() const { return proxyLogin; }
    void SetProxyLogin(const QString& login) { proxyLogin = login; }
    QString GetProxyPassword() const { return proxyPassword; }
    void SetProxyPassword(const QString& password) { proxyPassword = password; }
    // Takes no arguments, so the mode, server, port, login and password have to be stored through
    // their setters before this call.
    void SetProxyFromUI();

    // Products.
    bool IsMostRecentlyInstalled(ProductUIModel* product) const;
    bool HasInfoLink(ProductUIModel* product) const;
    QUrl GetInfoLink(ProductUIModel* product) const;
    QUrl GetLogLink(ProductUIModel* product) const;
    bool OpenExternalUrl(const QUrl& url) const;
    void OpenInstallLocation(ProductUIModel* product) const;
    QString GetInstallLocation(ProductUIModel* product) const;
    void StartProductAction(ProductUIModel* product, Core::InstallMode mode);
    bool GetProductUpdatesCheckInProgress() const;
    void SetProductUpdatesCheckInProgress(bool inProgress);
    // Names the product whose update is wanted. Cancelling and resuming take no product, so this
    // interface has no way to tell several update downloads apart.
    void DownloadProductUpdate(ProductUIModel* product);
    void CancelDownloadProductUpdate();
    /// Starts the downloaded update; false, with the action reported as failed, when nothing started.
    bool RestartWithUpdate();
    void ResumeDownloadProductUpdate();

    // Prerequisites and the run.
    bool DoPrerequisitesAllowInstallation() const;
    /// True once the check after loading found critical or warning results.
    bool HasAfterLoadingPrerequisites() const { return checklist.HasAfterLoadingResults(); }
    void RecheckPrerequisites();
    void CheckPrerequisites();
    void CheckPrerequisitesAfterComponentSelection();
    void CheckPrerequisitesBeforeInstall();
    void StartInstallation();
    void ResumeInstallation();
    void StartRollback();
    // Returns nothing; the answer is a signal, connectionOk or connectionFailed.
    // RetryProductLoading can also lead to connectionFailed, so a handler must not assume that
    // this check caused it.
    void CheckInternetConnection();
    /// Loads the product the window started with again, once its server can be reached: the wizard then
    /// goes on from its start; a server still away answers with connectionFailed.
    void RetryProductLoading();
    void ReloadInstaller();
    void OnMainWindowClosing();
    void updatePreventDowngradeStates();

Q_SIGNALS:
    void detectedVisualStudioVersionsChanged();
    void installationSummaryModelChanged();
    void currentProductChanged();
    void eulaAcceptedChanged();
    void installationLocationChanged();
    void downloadLocationChanged();
    void eclipsePathChanged();
    void eclipsePathProcessed();
    void xcodePathChanged();
    void selectedVisualStudioVersionsChanged();
    void selectedVisualStudioBuildToolsVersionsChanged();
    // Signal and slot parameters spell out the full namespace because moc records type names as
    // written. A shortened name could fail to match in string-based connections or in metatype
    // lookup for queued ones.
    void
    componentsDeselectionTried(BramoInstaller::InstallClient::Index clickedComponent,
                               QList<BramoInstaller::InstallClient::Index> requiredParents,
                               QList<BramoInstaller::InstallClient::Index> recommendedAndOptionalParents);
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
    // Carries the previous value as well as the requested one, so a receiver can show or restore
    // the old path without having saved it. The download counterpart below carries only the
    // requested path.
    void installationLocationProcessed(BramoInstaller::InstallClient::SetLocationStatus status,
                                       QString previousValue, QString requestedValue,
                                       QString restrictedSymbolsMessage);
    void downloadLocationProcessed(BramoInstaller::InstallClient::SetLocationStatus status,
                                   QString requestedValue);
    // Success and failure share the same two flags in the same order, so one handler shape serves
    // both. As both are bool, swapped arguments would still compile.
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
    // Joins the message and percentage that the two signals above carry singly. A change to how
    // progress is reported has to keep all three consistent, since receivers may use any of them.
    void installProgressChanged(QString message, double percentage);
    void integrityCheckProgressChanged(QString filePath, int progress);
    // The amounts and the speed arrive as text for display, unlike the raw quint64 values received
    // by onDownloadProgressChanged; use the progress argument for calculations.
    void downloadProgressChanged(QString current, QString total, QString speed, double progress);
    // Adds the product and the action to the bare status that onInstallActionCompleted receives.
    // The product is a raw pointer and passes no ownership to the receiver.
    void installActionCompleted(BramoInstaller::InstallClient::ProductUIModel* product,
                                BramoInstaller::Core::InstallMode action,
                                BramoInstaller::InstallClient::ExecutionStatus status);
    // The flag is true when the list is empty, so true means there is nothing to show, not that
    // something was found.
    void checkIdeFinished(bool isListPrerequisitesEmpty);
    void costlyActionStarted();
    // The first list has the type DeselectComponents accepts, so a receiver can pass it on
    // unchanged once the user agrees. The dependents come as text and serve for display only.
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
    void eclipsePathRejected();
    void xcodePathRejected();
    void operationProgressChanged(uchar progress);

private Q_SLOTS:
    void initializeFromInstaller();
    void initializeCurrentProduct();
    void initializeComponentModels();
    void initializePrerequisites();
    void initializeInstalledProducts();
    void onInstallActionCompleted(BramoInstaller::InstallClient::ExecutionStatus status);
    void onPrerequisitesChecked(BramoInstaller::DataModel::PreRequisiteSequence sequence);
    void onProductLoaded(bool productLoadingResult);
    void onProxyChanged();
    void
    onComponentsDeselectionWarning(BramoInstaller::InstallClient::Index clickedComponent,
                                   QList<BramoInstaller::InstallClient::Index> requiredParents,
                                   QList<BramoInstaller::InstallClient::Index> recommendedAndOptionalParents);
    // Has the parameters of QAbstractItemModel::dataChanged. By Qt's convention both corners are
    // inclusive and an empty roles list means that every role may have changed, so it must not be
    // read as no change.
    void onComponentsDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                 const QList<int>& roles);
    // The shared pointer is taken by value, which keeps the progress object alive while the slot
    // runs even if the sender drops its own reference. OperationMessage only borrows the raw
    // pointer.
    void onInstallOperationStarted(
        std::shared_ptr<BramoInstaller::InstallClient::IInstallProgressInfo> progressInfo,
        bool disableRollback);
    // All three arguments are quint64, so the compiler will not notice a changed order; a
    // connected signal has to send current, total and speed in exactly this sequence.
    void onDownloadProgressChanged(quint64 current, quint64 total, quint64 speed);
    void onFileIntegrityCheckProgressChanged(QString filePath, int progress);
    void onStatisticsSent();
    void onIdeIntegrationUpdated();
    void onProductUpdatesChecked(
        BramoInstaller::InstallClient::ExecutionStatus status,
        QMap<BramoInstaller::InstallClient::Index, BramoInstaller::DataModel::Display> updatesInfo);
    void setRollbackUnavailable();
    void clearEclipsePathError();
    void clearXcodePathError();

private:
    void ConnectToInstaller();
    void RunNextPrerequisiteCheck();
    // Takes a list because one request may cover several sequences, whereas onPrerequisitesChecked
    // reports a single sequence at a time.
    void SetChecklistAndRun(const QList<DataModel::PreRequisiteSequence>& sequences);
    void ApplyConsentDefault();
    void FinishProductReload(bool loaded);
    PageState IdePageState() const;
    PageState ConsentPageState() const;
    void LogPageSequence() const;
    // The caller passes the part that differs between page sequences as a callable without
    // arguments or result, so whatever it needs, such as the mode, has to be captured.
    void BuildPageSequence(const std::function<void()>& configure);
    void SetRecommendedQuietly(bool recommended);
    void SetComponentSizes();
    /// The operation bar's text for a started operation.
    QString OperationMessage(const IInstallProgressInfo* progressInfo) const;
    void SetDownloadRetrying(bool retrying);
    /// Changes what the progress page shows and tells it.
    void UpdateRunProgress(const std::function<void(RunProgress&)>& change);
    void OnWaitingForPackage(uchar progress);
    QList<Index> ParentIndexes(const QList<ComponentUIModel*>& parents, const QString& componentName,
                               const QAbstractItemModel& lookIn) const;

    // Has no default initializer, unlike the flags below, so the constructor must set it. Null is
    // an accepted state, which means code using this pointer has to test it first.
    IInstaller* installer;
    bool offline = false;
    bool eulaAccepted = false;
    bool recommendedInstallation = false;
    bool openGetStartedGuide = false;
    bool statisticsSent = false;
    bool installActionInProgress = false;
    bool runStarted = false;
    bool rollbackAvailable = true;
    bool downloadRetrying = false;
    // Change it through UpdateRunProgress, not directly: that helper also announces the change,
    // and without the announcement the progress page would keep showing older values.
    RunProgress runProgress;
    // Both counters are unsigned, so compare them before subtracting: 100 - 150 gives a huge
    // number instead of -50.
    quint64 receivedBeforeRetry = 0;
    quint64 received = 0;
    bool actionFromDashboard = false;
    bool reloadingStartProduct = false;
    QString customEclipseError;
    QString customXcodeError;
    ProxyConfiguration proxyMode = ProxyConfiguration::SystemProxy;
    QString proxyServer;
    quint16 proxyPort = 0;
    QString proxyLogin;
    QString proxyPassword;
    // CurrentProduct hands out this pointer without ownership. It is null while no model is held,
    // and replacing the model destroys the old one, so callers should fetch it again rather than
    // keep it.
    std::unique_ptr<ProductUIModel> currentProduct;
    QStringList updateForwardedParameters;
    Index mostRecentlyInstalled;
    // Declared before the two component filter models on purpose of lifetime: members are
    // destroyed in reverse order, so this model outlives both. Keep that order when adding or
    // moving members.
    ComponentsModel componentsModel;
    ComponentsLevelFilterModel topLevelComponents;
    ComponentsSelectionFilterModel selectedComponents;
    // Stands before installedProducts for the same lifetime reason, as stepsModel stands before
    // wizardSteps.
    InstalledProductsModel installedProductsModel;
    InstalledProductsFilterModel installedProducts;
    StepsModel stepsModel;
    StepsFilterModel wizardSteps;
    PrerequisiteChecklist checklist;
    // Keeps a handle so that this one connection can be disconnected without touching others.
    // Destroying or overwriting the handle does not disconnect anything; that takes an explicit
    // QObject::disconnect.
    QMetaObject::Connection ideUpdateConnection;
};

} // namespace BramoInstaller::InstallClient::UI
