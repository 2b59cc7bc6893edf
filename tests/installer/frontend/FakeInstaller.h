/*
 * Answers a front end from fields that a test sets beforehand and logs what it was asked in calls.
 * Setters and queries share those fields, so a component selected through one method is reported
 * as selected by the next query. Outcomes that arrive later are posted through Later and need a
 * running event loop; several others are signalled inside the call itself, so a listener must be
 * connected first. A run goes from StartInstallation, by way of FetchPayload when network is set,
 * to Finish, which signals completion and then the statistics.
 */
#pragma once

// Parameters of the operations that answer nothing are unnamed in use.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

#include "core/download/IDownloadManager.h"
#include "core/download/ResponseCode.h"
#include "installer/engine/IInstaller.h"
#include "installer/engine/Proxy.h"
#include "installer/engine/SelfRemove.h"
#include "installer/models/ComponentUIModel.h"
#include "installer/models/ProductUIModel.h"

#include <QMetaObject>
#include <QSet>
#include <QStringList>

#include <type_traits>

#include "core/exception/CoreException.h"
#include "core/exception/Exceptions.h"
#include "core/prerequisites/PreRequisiteResult.h"

namespace BramoInstaller::InstallClient {

/// A stand-in for the installer engine that answers the silent run's calls from its public fields and
/// records the calls that matter, in order. The answers that the real engine gives later through signals
/// are queued on the event loop, as from the engine's worker thread.
class FakeInstaller : public IInstaller
{
public:
    using Result = PreRequisiteManager::PreRequisiteResult;
    using ExecutionStatus = InstallClient::ExecutionStatus;

    // Answers.
    int initializeResult = 0;
    bool adminRightsRequired = false;
    QList<DataModel::CheckSum> integrity;
    QString logFolderPrefix;
    // Handed out together by GetActiveProductFromDownloadConfig; left at their defaults they give
    // three empty strings.
    QString configuredId, configuredVersion, configuredLanguage;
    QStringList installedObjectIds;
    // What GetProducts lists: the products of the loaded package.
    QList<ProductListItem> products;
    QStringList instanceIds;
    int setActiveResult = 0;
    // Read when the queued answer to LoadProductUnifiedPackages runs, not when the load is
    // requested, so a change made between the two still counts.
    bool loadOk = true;
    /// A failed load failed on a server that could not be reached.
    bool loadLostConnection = false;
    bool packageLoadThrows = false;
    // The first two lists answer GetPrerequisiteResults by type; critical and warnings are
    // returned by reference from their own getters, so a caller that keeps the reference sees
    // later changes to the field.
    QList<Result> afterLoadingCritical, afterLoadingWarnings, critical, warnings;
    // Independent of notSelected: SelectComponents reports both as they stand, so a test that
    // wants a consistent refusal sets selectOk to false and fills notSelected too.
    bool selectOk = true;
    QStringList notSelected;
    // Shared by SetDownloadLocation and SetInstallationLocation, so one value decides how both
    // locations are answered.
    InstallClient::SetLocationStatus locationStatus = InstallClient::SetLocationStatus::Changed;
    QString installLocation = QStringLiteral("/opt/bramo/studio");
    QString downloadCache = QStringLiteral("/var/cache/bramo/downloads");
    bool downloadCacheLocked = false;
    ExecutionStatus completion = ExecutionStatus::Success;
    /// StartInstallation only records the call: the test plays the run's signals itself.
    bool holdRun = false;
    // When not empty, StartInstallation signals this payload as failed and no completion follows;
    // it takes precedence over network.
    QString failingPayload;
    // When false, StatisticsSendingStarted is still signalled but StatisticsSendingFinished never
    // follows, which leaves a listener waiting.
    bool statisticsAnswer = true;
    QStringList userInterfaceErrors;
    bool restartRequired = false;
    QString supportText = QStringLiteral("Contact support.");
    ExecutionStatus updateStatus = ExecutionStatus::Success;
    /// What starting the downloaded update answers.
    ExecutionStatus updateInstallStatus = ExecutionStatus::Success;
    QMap<InstallClient::Index, DataModel::Display> updates;
    // The update check never answers; it runs until then.
    bool updateCheckHangs = false;
    // True from StartProductUpdateCheck until its answer is delivered. With updateCheckHangs it
    // stays true, since StopProductUpdateCheck does nothing here.
    bool updateCheckRuns = false;
    InstallClient::UlvenorConsentStatus consent = InstallClient::UlvenorConsentStatus::Unknown;
    bool bramoNetwork = false;
    Core::Version installerVersion;
    // The real engine answers the check after loading before CheckPrerequisites returns.
    bool afterLoadingAnswersAtOnce = false;
    PictureResult splash;

    // The components' states, by object id. A selection change is announced as the engine does, on the
    // event loop: the selection first, then the sizes.
    QList<Index> components;
    // All five sets hold object ids. requiredTopLevel counts for any list of dependency types,
    // otherTopLevel when more than one type is asked for; see IsTopLevelComponent.
    QSet<QString> selectedComponents, installedComponents, disabledComponents, requiredTopLevel,
        otherTopLevel;
    // A component without an entry here or in componentDisplays is not an error: it gets a
    // default-constructed value.
    QMap<QString, ComponentSizes> componentSizes;
    QMap<QString, DataModel::Display> componentDisplays;
    // The components that depend on one, by its object id: a try to deselect it while any of them is
    // selected is answered with the dependents, as the engine's selector does, instead of deselecting.
    QMap<QString, QList<Index>> requiredBy, recommendedBy;
    QString eulaText;
    QString licenseFilePath;
    /// What GetInstallationSize and GetDownloadSize give for the current selection.
    qint64 installationBytes = 0;
    qint64 downloadBytes = 0;
    // Makes the component state queries throw as if there were no active product, even when
    // activeProduct is true.
    bool componentStatesThrow = false;
    QList<std::shared_ptr<ProductUIModel>> installedProducts;
    // The active product's model is made anew on each request, with one component model per component.
    bool activeProduct = false;
    Core::InstallMode installMode = Core::InstallMode::None;
    QList<DataModel::IDEType> ides;
    bool eclipseAvailable = false;
    // The IDE installations found and the choices made, answered and changed as the engine does: a change
    // is signalled at once; a path equal to eclipseRejection is refused with eclipseRejectionMessage.
    QList<Core::Version> visualStudio, incompleteVisualStudio, missingVisualStudio, buildTools;
    QSet<QString> selectedVisualStudio, selectedBuildTools;
    QList<Core::VersionRange> eclipseRanges, xcodeRanges;
    bool embeddedEclipse = false;
    // An empty eclipseRejection means that no path is refused. The message matters only to the
    // signal sent with a refusal.
    QString eclipsePath, xcodePath, eclipseRejection, eclipseRejectionMessage;
    DataModel::EclipseSource eclipseSource = DataModel::EclipseSource::None;
    DataModel::XCodeSource xcodeSource = DataModel::XCodeSource::None;
    // Lives and dies with the fake and is what proxyInUse points to by default. A proxy put in its
    // place is not owned here and must outlive its use.
    Proxy proxy{nullptr};
    // A test may hand the front end a proxy over a real download manager instead.
    Proxy* proxyInUse = &proxy;
    // With a download manager a run first fetches the payload, and a connection check asks the network, as
    // the engine does: a connection that cannot be set up ends in connectionFailed, and the run waits for
    // ResumeInstallation to fetch again.
    Core::DownloadManager::IDownloadManager* network = nullptr;
    // What FetchPayload downloads and where it puts it; both are used only when network is set.
    QString payloadUrl;
    QString payloadPath;
    // Counts the calls of HasState, including those that throw, so a test can tell how often a
    // front end asks for component states. Mutable because HasState is const.
    mutable int componentStateQueries = 0;

    // What was asked.
    QStringList calls;
    // The arguments of the last SetActiveProduct call with a mode. The log entry carries just the
    // method's name, so these fields are the place to check what was passed.
    QString activeId, activeVersion, activeLanguage;
    Core::InstallMode activeMode = Core::InstallMode::None;
    // Grows with every SelectComponents call, so two calls with one id each leave two ids here;
    // updateArguments, by contrast, is replaced on each call.
    QStringList selectedIds;
    QStringList updateArguments;

    int Initialize(bool asAdministrator) override
    {
        // A bool is written as a number in the log, here and in the other entries: true gives
        // "Initialize(1)", false "Initialize(0)".
        calls << QStringLiteral("Initialize(%1)").arg(asAdministrator);
        return initializeResult;
    }
    void CreateInstance(const QString& instanceId) override
    {
        calls << QStringLiteral("CreateInstance(%1)").arg(instanceId);
    }
    void SetConsoleMode(bool on) override { calls << QStringLiteral("SetConsoleMode(%1)").arg(on); }
    void SetServiceMode(bool on) override { calls << QStringLiteral("SetServiceMode(%1)").arg(on); }
    void SetIgnoreErrors(bool on) override { calls << QStringLiteral("SetIgnoreErrors(%1)").arg(on); }
    void AddDownloadUrlReplacement(const QString& from, const QString& to) override
    {
        calls << QStringLiteral("AddDownloadUrlReplacement(%1,%2)").arg(from, to);
    }
    bool GetAdminRightsRequired() override { return adminRightsRequired; }
    QList<DataModel::CheckSum> GetInstallerIntegrityData() override { return integrity; }
    QString GetLogFolderPrefix() override { return logFolderPrefix; }
    void LoadInstallerCache() override { calls << QStringLiteral("LoadInstallerCache"); }
    void LoadPackage(const QString& path) override
    {
        // Logged before the throw, so a load that fails still shows up in calls.
        calls << QStringLiteral("LoadPackage(%1)").arg(path);
        if (packageLoadThrows) {
            throw Core::CoreException(QStringLiteral("cannot load ") + path);
        }
    }
    QString GetDownloadCacheLocation() override { return downloadCache; }
    QString GetQmlCacheLocation() override { return QString(); }
    // Gives the verdict without changing downloadCache: GetDownloadCacheLocation keeps answering
    // the old path even after a true result.
    bool SetDownloadCacheLocation(const QString& path) override
    {
        calls << QStringLiteral("SetDownloadCacheLocation(%1)").arg(path);
        return !downloadCacheLocked;
    }
    void SetDownloadLocation(const QString& path) override
    {
        calls << QStringLiteral("SetDownloadLocation(%1)").arg(path);
        // Signalled inside the call, unlike the answer of SetInstallationLocation, which is
        // queued. A caller that starts waiting only after this method returns has already missed
        // it.
        Q_EMIT DownloadLocationProcessed(locationStatus, path);
    }
    void GetActiveProductFromDownloadConfig(QString& id, QString& version, QString& language) override
    {
        id = configuredId;
        version = configuredVersion;
        language = configuredLanguage;
    }
    QStringList GetInstalledProductsObjectIds() override { return installedObjectIds; }
    int SetActiveProduct(const QString& id, const QString& version, const QString& language,
                         Core::InstallMode mode) override
    {
        activeId = id;
        activeVersion = version;
        activeLanguage = language;
        activeMode = mode;
        calls << QStringLiteral("SetActiveProduct");
        return setActiveResult;
    }
    // The overload without a mode neither logs nor stores anything, and its 0 does not depend on
    // setActiveResult.
    int SetActiveProduct(const QString&, const QString&, const QString&) override { return 0; }
    void SetUlvenorConsentStatus(InstallClient::UlvenorConsentStatus status) override
    {
        calls << QStringLiteral("SetUlvenorConsentStatus(%1)").arg(static_cast<int>(status));
        // Signals a real change only. Setting Unknown on a fresh fake is logged but sends nothing,
        // because consent already has that value.
        if (status != consent) {
            consent = status;
            Q_EMIT ulvenorConsentStatusChanged();
        }
    }
    InstallClient::UlvenorConsentStatus GetUlvenorConsentStatus() override { return consent; }
    bool IsDefaultUlvenorConsentOnBramoNetwork() override { return bramoNetwork; }
    void LoadUlvenorConsentStatusFile(bool keepUnknown) override
    {
        calls << QStringLiteral("LoadUlvenorConsentStatusFile(%1)").arg(keepUnknown);
    }
    void LoadProductUnifiedPackages() override
    {
        calls << QStringLiteral("LoadProductUnifiedPackages");
        Later([this] { Q_EMIT LoadProductUnifiedPackagesComplete(loadOk); });
    }
    QList<Result> GetPrerequisiteResults(bool, DataModel::PreRequisiteType type) override
    {
        // Any type other than Critical and Warning gets an empty list, and the first argument has
        // no influence on the answer.
        return type == DataModel::PreRequisiteType::Critical  ? afterLoadingCritical
               : type == DataModel::PreRequisiteType::Warning ? afterLoadingWarnings
                                                              : QList<Result>();
    }
    const QList<Result>& GetCriticalPrerequisiteResults() override { return critical; }
    const QList<Result>& GetWarningPrerequisiteResults() override { return warnings; }
    void SelectAllComponents(bool syncMode) override
    {
        calls << QStringLiteral("SelectAllComponents(%1)").arg(syncMode);
        // Without components the call is just logged and no selection signal follows. That suits
        // tests that never describe components; those that wait for ComponentsSelectionChanged
        // must fill the list first.
        if (!components.isEmpty()) {
            for (const Index& component : components) {
                selectedComponents.insert(component.ObjectId());
            }
            AnnounceSelection();
        }
    }
    void SelectComponent(const Index& component, const QList<Index>& parents) override
    {
        calls << QStringLiteral("SelectComponent(%1)").arg(component.ObjectId());
        selectedComponents.insert(component.ObjectId());
        // The parents are selected along with the component but do not get log entries of their
        // own, and one announcement covers them all.
        for (const Index& parent : parents) {
            selectedComponents.insert(parent.ObjectId());
        }
        AnnounceSelection();
    }
    void DeselectComponent(const Index& component) override
    {
        calls << QStringLiteral("DeselectComponent(%1)").arg(component.ObjectId());
        // Removes this one component without looking at its dependents; the check for those is in
        // TryToDeselectComponent. The announcement follows even when the component was not
        // selected.
        selectedComponents.remove(component.ObjectId());
        AnnounceSelection();
    }
    void TryToDeselectComponent(const Index& component, const QList<Index>& parentsToIgnore) override
    {
        calls << QStringLiteral("TryToDeselectComponent(%1)").arg(component.ObjectId());
        // Keeps the dependents that would be affected now: those selected and not listed in
        // parentsToIgnore. Selection is matched by object id, the ignore list by comparing the
        // Index itself.
        const auto selectedOf = [&](const QList<Index>& dependents) {
            QList<Index> found;
            for (const Index& dependent : dependents) {
                if (selectedComponents.contains(dependent.ObjectId()) &&
                    !parentsToIgnore.contains(dependent)) {
                    found << dependent;
                }
            }
            return found;
        };
        const QList<Index> required = selectedOf(requiredBy.value(component.ObjectId()));
        const QList<Index> recommended = selectedOf(recommendedBy.value(component.ObjectId()));
        // With requiredBy giving b for a, and both selected, a stays selected and the signal names
        // b as required. If b is not selected or is in parentsToIgnore, a is deselected, and calls
        // holds TryToDeselectComponent(a) followed by DeselectComponent(a).
        if (required.isEmpty() && recommended.isEmpty()) {
            DeselectComponent(component);
            return;
        }
        // The lists are captured by value: they describe the selection at the time of the call,
        // even if it changes before the event loop delivers the signal.
        Later([this, component, required, recommended] {
            Q_EMIT ComponentsDeselectionTried(component, required, recommended);
        });
    }
    bool IsComponentSelected(ComponentUIModel* model) override { return HasState(selectedComponents, model); }
    bool IsComponentInstalledToCurrentDir(ComponentUIModel* model) override
    {
        return HasState(installedComponents, model);
    }
    bool IsComponentDisabled(ComponentUIModel* model) override { return HasState(disabledComponents, model); }
    bool IsTopLevelComponent(ComponentUIModel* model, const QList<DataModel::DependencyType>& types) override
    {
        // A component found in requiredTopLevel ends the test at once. Otherwise, with two or more
        // types, HasState runs a second time, so a single call can raise componentStateQueries by
        // two.
        return HasState(requiredTopLevel, model) || (types.size() > 1 && HasState(otherTopLevel, model));
    }
    QList<std::shared_ptr<ProductUIModel>> GetInstalledProducts() override { return installedProducts; }
    bool HasActiveProduct() override { return activeProduct; }
    ProductUIModel* GetActiveProductUIModel() override
    {
        // Null without an active product, so callers have to check. With one, each call builds a
        // separate object that the fake keeps no pointer to; pointers from two calls are never the
        // same model.
        if (!activeProduct) {
            return nullptr;
        }
        QList<std::shared_ptr<ComponentUIModel>> models;
        // Every component goes into the model, selected or not; whether it is selected is asked
        // separately through IsComponentSelected.
        for (const Index& component : components) {
            models << std::make_shared<ComponentUIModel>(
                component, componentDisplays.value(component.ObjectId()), false);
        }
        return new ProductUIModel({QStringLiteral("studio"), Core::Version(QStringLiteral("5.0")), QString()},
                                  QStringLiteral("Studio"), QStringLiteral("5.0"), QString(), 100, QString(),
                                  installLocation, QString(), {}, models, nullptr);
    }
    Core::InstallMode GetInstallMode() override { return installMode; }
    void SetMode(Core::InstallMode mode) override { installMode = mode; }
    void CheckPrerequisites(DataModel::PreRequisiteSequence sequence) override
    {
        calls << QStringLiteral("CheckPrerequisites(%1)").arg(static_cast<int>(sequence));
        // In this case the signal arrives before the call returns, so a caller must have its
        // connection and its waiting state ready beforehand. The other sequences are queued even
        // when the flag is set.
        if (sequence == DataModel::PreRequisiteSequence::AfterLoading && afterLoadingAnswersAtOnce) {
            Q_EMIT PrerequisitesChecked(sequence);
            return;
        }
        Later([this, sequence] { Q_EMIT PrerequisitesChecked(sequence); });
    }
    QList<DataModel::IDEType> GetIDEsToIntegrate() override { return ides; }
    QString GetIDEName(DataModel::IDEType type) override
    {
        // The enum's value is the index, so the names must stay in the order of IDEType's values 0
        // to 3, and a type added to the enum needs a name here as well.
        const char* const names[] = {"Eclipse", "Visual Studio", "Visual Studio Build Tools", "Xcode"};
        return QString::fromLatin1(names[static_cast<int>(type)]);
    }
    bool IsEclipseIntegrationAvailable() override { return eclipseAvailable; }
    bool IsEmbeddedEclipseAvailable() override { return embeddedEclipse; }
    Proxy* GetProxy() override { return proxyInUse; }
    QMap<Index, ComponentSizes> GetComponentsSizes() override
    {
        QMap<Index, ComponentSizes> sizes;
        for (const Index& component : components) {
            // Components that are not selected are left out altogether instead of being listed
            // with a size of zero, so a sum over the map covers the selection alone.
            if (selectedComponents.contains(component.ObjectId())) {
                sizes.insert(component, componentSizes.value(component.ObjectId()));
            }
        }
        return sizes;
    }
    bool SelectComponents(const QStringList& ids, QStringList& failed) override
    {
        calls << QStringLiteral("SelectComponents(%1)").arg(ids.join(QLatin1Char(' ')));
        // The ids are recorded but do not enter selectedComponents, and no selection signal is
        // sent. A test that needs IsComponentSelected to agree afterwards sets that field itself.
        selectedIds << ids;
        // Replaces whatever the caller had in the list, even when the answer is true.
        failed = notSelected;
        return selectOk;
    }
    bool SelectComponents(const QStringList& ids, QStringList& failed, bool) override
    {
        // Forwards to the overload above, so both leave the same log entry and the flag is not
        // recorded.
        return SelectComponents(ids, failed);
    }
    void SetVisualStudioVersionSelected(const Core::Version& version, bool selected) override
    {
        calls
            << QStringLiteral("SetVisualStudioVersionSelected(%1,%2)").arg(version.ToString()).arg(selected);
        // Versions are kept by their text, the form in which IsVisualStudioVersionSelected looks
        // them up. The signal follows even if the choice was already as asked, unlike in
        // SetEclipseSource.
        Mark(selectedVisualStudio, version, selected);
        Q_EMIT selectedVisualStudioVersionsChanged();
    }
    void SetVisualStudioBuildToolsVersionSelected(const Core::Version& version, bool selected) override
    {
        calls << QStringLiteral("SetVisualStudioBuildToolsVersionSelected(%1,%2)")
                     .arg(version.ToString())
                     .arg(selected);
        Mark(selectedBuildTools, version, selected);
        Q_EMIT selectedVisualStudioBuildToolsVersionsChanged();
    }
    void SetEclipseSource(DataModel::EclipseSource source) override
    {
        calls << QStringLiteral("SetEclipseSource(%1)").arg(static_cast<int>(source));
        if (source != eclipseSource) {
            eclipseSource = source;
            Q_EMIT eclipseSourceChanged();
        }
    }
    bool SetEclipsePath(const QString& path) override
    {
        calls << QStringLiteral("SetEclipsePath(%1)").arg(path);
        // The empty test keeps an empty path acceptable when no rejection is set up; without it,
        // clearing the path would match the empty eclipseRejection. A refused path leaves
        // eclipsePath as it was, with eclipsePathRejected sent in place of eclipsePathChanged.
        if (!eclipseRejection.isEmpty() && path == eclipseRejection) {
            Q_EMIT eclipsePathRejected(eclipseRejectionMessage);
            return false;
        }
        eclipsePath = path;
        Q_EMIT eclipsePathChanged();
        return true;
    }
    bool SetXcodePath(const QString& path) override
    {
        calls << QStringLiteral("SetXcodePath(%1)").arg(path);
        // Accepts every path, with no counterpart to eclipseRejection, and signals even when the
        // path is the same as before.
        xcodePath = path;
        Q_EMIT xcodePathChanged();
        return true;
    }
    void SetXcodeSource(DataModel::XCodeSource source) override
    {
        calls << QStringLiteral("SetXcodeSource(%1)").arg(static_cast<int>(source));
        if (source != xcodeSource) {
            xcodeSource = source;
            Q_EMIT xcodeSourceChanged();
        }
    }
    void UpdateIDEIntegrationAfterComponentSelection() override
    {
        calls << QStringLiteral("UpdateIDEIntegrationAfterComponentSelection");
        Later([this] { Q_EMIT ideIntegrationUpdated(); });
    }
    QString GetVisualStudioName(const QString& version) override
    {
        return QStringLiteral("Visual Studio %1").arg(version);
    }
    QString GetVisualStudioBuildToolsName(const QString& version) override
    {
        return QStringLiteral("Visual Studio Build Tools %1").arg(version);
    }
    QList<Core::Version> GetVisualStudioVersions() override { return visualStudio; }
    QList<Core::Version> GetIncompleteVisualStudioVersions() override { return incompleteVisualStudio; }
    QList<Core::Version> GetMissingVisualStudioVersions() override { return missingVisualStudio; }
    bool IsVisualStudioVersionSelected(const Core::Version& version) override
    {
        return selectedVisualStudio.contains(version.ToString());
    }
    QList<Core::Version> GetVisualStudioBuildToolsVersions() override { return buildTools; }
    bool IsVisualStudioBuildToolsVersionSelected(const Core::Version& version) override
    {
        return selectedBuildTools.contains(version.ToString());
    }
    QList<Core::VersionRange> GetEclipseVersionRanges() override { return eclipseRanges; }
    QString GetEclipsePath(bool) override { return eclipsePath; }
    DataModel::EclipseSource GetEclipseSource() override { return eclipseSource; }
    QList<Core::VersionRange> GetXcodeVersionRanges() override { return xcodeRanges; }
    QString GetXcodePath() override { return xcodePath; }
    DataModel::XCodeSource GetXcodeSource() override { return xcodeSource; }
    void SetInstallationLocation(const QString& path) override
    {
        calls << QStringLiteral("SetInstallationLocation(%1)").arg(path);
        // The path is captured by value, but locationStatus and installLocation are read when the
        // event runs. installLocation itself is not changed by the request, so
        // GetInstallationLocation keeps its answer until the test sets the field.
        Later([this, path] {
            Q_EMIT InstallationLocationProcessed(locationStatus, installLocation, path, QString(), nullptr);
        });
    }
    void UpdatePreventDowngradeStates(bool silent) override
    {
        calls << QStringLiteral("UpdatePreventDowngradeStates(%1)").arg(silent);
    }
    // Needs both fields: loadLostConnection alone has no effect while loadOk is true.
    bool HasProductLoadingLostConnection() const override { return !loadOk && loadLostConnection; }
    QString GetInstallationLocation() override { return installLocation; }
    void CheckPrerequisitesAfterComponentSelection() override
    {
        calls << QStringLiteral("CheckPrerequisitesAfterComponentSelection");
        Later([this] {
            Q_EMIT PrerequisitesChecked(DataModel::PreRequisiteSequence::AfterComponentSelection);
        });
    }
    void CheckPrerequisitesBeforeInstall() override
    {
        calls << QStringLiteral("CheckPrerequisitesBeforeInstall");
        Later([this] { Q_EMIT PrerequisitesChecked(DataModel::PreRequisiteSequence::BeforeInstall); });
    }
    void StartInstallation() override
    {
        calls << QStringLiteral("StartInstallation");
        // The order of these checks decides which field wins: holdRun stops everything, then
        // failingPayload, then network, and only when none of them is set does the run finish
        // directly with completion.
        if (holdRun) {
            return;
        }
        if (!failingPayload.isEmpty()) {
            Later([this] { Q_EMIT PayloadDownloadFailed(failingPayload); });
            return;
        }
        if (network) {
            Later([this] { FetchPayload(); });
            return;
        }
        Finish(completion);
    }
    bool StartRollback() override
    {
        calls << QStringLiteral("StartRollback");
        // Ends with Rollback whatever completion says. Finish queues its signals, so the caller
        // has the true result before it hears of the end.
        Finish(ExecutionStatus::Rollback);
        return true;
    }
    void StopLoading() override { calls << QStringLiteral("StopLoading"); }
    void SendStatistics(ExecutionStatus status) override
    {
        calls << QStringLiteral("SendStatistics(%1)").arg(static_cast<int>(status));
        // Started is signalled inside the call and Finished comes later from the event loop, so a
        // caller can begin to wait for Finished right after this returns.
        Q_EMIT StatisticsSendingStarted();
        AnswerStatistics();
    }
    QStringList GetUserInterfaceErrors() override { return userInterfaceErrors; }
    bool IsRestartRequired() const override { return restartRequired; }
    QString GetErrorSupportText(bool silent) override
    {
        // The other text is there to be noticed: a silent run that asks with the wrong flag shows
        // it instead of supportText.
        return silent ? supportText : QStringLiteral("not the silent text");
    }
    void StartProductUpdateCheck() override
    {
        calls << QStringLiteral("StartProductUpdateCheck");
        updateCheckRuns = true;
        if (updateCheckHangs) {
            return;
        }
        Later([this] {
            // Cleared before the signal, so a slot that asks IsCheckForProductUpdateInProgress
            // while handling the answer is told that the check is over.
            updateCheckRuns = false;
            Q_EMIT CheckOfProductUpdateFinished(updateStatus, updates);
        });
    }
    void StartProductUpdateDownload(const InstallClient::Index& index) override
    {
        calls << QStringLiteral("StartProductUpdateDownload(%1)").arg(index.ObjectId());
        // Ends through installationCompleted and the statistics just as an installation does, with
        // the same completion field.
        Finish(completion);
    }
    int StartProductUpdateInstallation(const QStringList& arguments, bool syncMode) override
    {
        calls << QStringLiteral("StartProductUpdateInstallation(%1)").arg(syncMode);
        updateArguments = arguments;
        return static_cast<int>(updateInstallStatus);
    }

    // Everything else answers nothing.
    ProductUIModel* GetProductUIModel(Product* product, bool withComponents) override { return nullptr; }
    void StopProductUpdateCheck() override {}
    bool IsCheckForProductUpdateInProgress() override { return updateCheckRuns; }
    void StopProductUpdateDownload() override { calls << QStringLiteral("StopProductUpdateDownload"); }
    void ResumeProductUpdateDownloadRequest() override {}
    qint64 GetDownloadSize() override { return downloadBytes; }
    qint64 GetInstallationSize() override { return installationBytes; }
    QString GetUlvenorConsentHtmlText() override { return {}; }
    QString GetUlvenorConsentText() override { return {}; }
    QString GetEULAText() override { return eulaText; }
    bool SaveEula(const QString& path, bool replaceExisting) override
    {
        // The parentheses make arg apply to whichever form was chosen. For path p the entry is
        // "SaveEula(p, replace)" or "SaveEula(p)"; no file is written.
        calls << (replaceExisting ? QStringLiteral("SaveEula(%1, replace)") : QStringLiteral("SaveEula(%1)"))
                     .arg(path);
        return true;
    }
    QUrl GetInstallationGuideUrl() override { return {}; }
    QUrl GetSupportUrl() override { return {}; }
    PictureResult GetSplashScreen() override { return splash; }
    QStringList GetIcons() override { return {}; }
    void SetActiveProductByModel(ProductUIModel* model, Core::InstallMode mode) override
    {
        // Logs the model's name and the mode without touching activeProduct, installMode or the
        // active fields. A null model is accepted and logged with an empty name.
        calls << QStringLiteral("SetActiveProductByModel(%1,%2)")
                     .arg(model ? model->GetName() : QString())
                     .arg(static_cast<int>(mode));
    }
    void ResetActiveProduct() override {}
    QString GetPathRestrictions() override { return {}; }
    QString GetAssignedDownloadLocation() override { return {}; }
    bool IsInstallationDirectoryLocked() override { return {}; }
    QString GetDefaultDownloadLocation() override { return {}; }
    bool IsDownloadCacheLocationFixed() override { return {}; }
    void InitializeDownloadCacheLocation() override {}
    QList<ProductListItem> GetProducts() override { return products; }
    QList<ProductListItem> GetComponentList() override { return {}; }
    QStringList GetInstancesIds() override { return instanceIds; }
    Core::Utils::InstallerInstance* GetCurrentInstance() override { return nullptr; }
    QList<UpgradeEntry> GetUpgradableProducts() override { return {}; }
    QList<UpgradeEntry> GetUpgradeInfo() override { return {}; }
    void NotifyPrerequisitesChecked() override {}
    void CheckInternetConnection(const QString& url) override
    {
        calls << QStringLiteral("CheckInternetConnection");
        // Without a download manager the check is logged and stays unanswered, leaving the test to
        // send connectionOk or connectionFailed. With one, the answer is signalled before this
        // method returns.
        if (!network) {
            return;
        }
        if (network->CheckInternetConnection(url, 5000)) {
            Q_EMIT connectionOk();
        } else {
            Q_EMIT connectionFailed();
        }
    }
    bool CheckUrlAvailability(const QString& url, int timeoutMs) override { return {}; }
    SelfRemove GetSelfRemoveData() override { return {}; }
    Core::Version GetInstallerVersion() override { return installerVersion; }
    Core::Version GetPackageManagerVersion() override { return {}; }
    void LogInstallerInfo() override {}
    const QList<PreRequisiteManager::PreRequisiteResult>& GetWarningRetryPrerequisiteResults() override
    {
        // Static because the method returns a reference: a local list would be gone by the time
        // the caller reads it. The type traits strip const and the reference from the return type
        // to get the plain list type.
        static const std::remove_cv_t<
            std::remove_reference_t<const QList<PreRequisiteManager::PreRequisiteResult>&>>
            empty;
        return empty;
    }
    QList<PreRequisiteManager::PreRequisiteResult>
    GetActiveProductPrerequisiteResults(DataModel::PreRequisiteType type) override
    {
        return {};
    }
    QString GetProductInstallDir(ProductUIModel* model) override
    {
        return model ? model->GetProductInstallDir() : QString();
    }
    QString GetProductUserLogFile(const Index& product) override { return {}; }
    QString GetComponentDisabledReason(ComponentUIModel* model) override { return {}; }
    QString GetComponentDisabledDetails(ComponentUIModel* model) override { return {}; }
    QStringList GetComponentUpgradedVersions(const Index& component) override { return {}; }
    void ReloadPackages() override {}
    QString GetLicenseFilePath() override { return licenseFilePath; }
    bool HasEclipsePath() override { return {}; }
    bool HasEclipsePluginsOfKind0() override { return {}; }
    bool HasEclipsePluginsOfKind1() override { return {}; }
    void CreateUserTechnicalDirectories() override {}
    void ResetStatistics() override {}
    void OpenUserLogFile() override {}
    void CopyRemoveUserLogFiles(ExecutionStatus status) override {}
    void ResumeInstallation() override
    {
        calls << QStringLiteral("ResumeInstallation");
        // Starts another attempt with the same url and path. As long as the connection cannot be
        // set up, each attempt ends in connectionFailed again and the run stays open.
        if (network) {
            Later([this] { FetchPayload(); });
        }
    }

private:
    bool HasState(const QSet<QString>& set, ComponentUIModel* model) const
    {
        // Counted before the check, so a query that throws is counted too.
        ++componentStateQueries;
        if (componentStatesThrow || !model) {
            throw Core::InvalidOperationException(QStringLiteral(
                "<Installer>: Cannot get active product's graph: active product or graph is null."));
        }
        return set.contains(model->GetIndex().ObjectId());
    }

    // Setting or clearing a version twice has the same effect as doing it once, since a set holds
    // each text a single time.
    static void Mark(QSet<QString>& set, const Core::Version& version, bool on)
    {
        if (on) {
            set.insert(version.ToString());
        } else {
            set.remove(version.ToString());
        }
    }

    void FetchPayload()
    {
        using namespace Core::DownloadManager;
        // The fetch runs inside the queued event, on the fake's thread, and its log entry is
        // written afterwards because it contains the response code.
        const NetResponse response = network->GetFiles({Job{payloadUrl, payloadPath}});
        calls << QStringLiteral("FetchPayload(%1)").arg(static_cast<int>(response.code));
        // A connection that cannot be set up is not the end of the run: Finish is skipped so that
        // ResumeInstallation can try again. Any other code ends it, with completion for RC_OK and
        // with Fail for the rest.
        if (response.code == RC_CONNECTION_SETUP_ERROR) {
            Q_EMIT connectionFailed();
            return;
        }
        Finish(response.code == RC_OK ? completion : ExecutionStatus::Fail);
    }

    void AnnounceSelection()
    {
        // Both signals go out in one event, so no other queued answer can come between them. Two
        // quick changes give two announcements, and slots of the first already see the selection
        // left by the second.
        Later([this] {
            Q_EMIT ComponentsSelectionChanged();
            Q_EMIT ComponentsSizeChanged();
        });
    }

    // Posts the function to the thread the fake lives in; nothing runs until that thread's event
    // loop does. Posted calls run in the order they were queued, and Qt drops those still pending
    // when the fake is destroyed, so the captured this does not outlive it. Anything else a
    // function needs from its caller has to be captured by value.
    template <typename F> void Later(F function)
    {
        QMetaObject::invokeMethod(this, function, Qt::QueuedConnection);
    }

    // The end of a run as the engine reports it: the status, then the statistics it sends.
    void Finish(ExecutionStatus status)
    {
        // The status is fixed when Finish is called. Slots of installationCompleted run before the
        // statistics start, and StatisticsSendingFinished is posted as a separate, later event.
        Later([this, status] {
            Q_EMIT installationCompleted(status);
            Q_EMIT StatisticsSendingStarted();
            AnswerStatistics();
        });
    }

    void AnswerStatistics()
    {
        // Checked at the moment the sending starts, so a test can still change the field while the
        // end of the run is waiting in the queue.
        if (statisticsAnswer) {
            Later([this] { Q_EMIT StatisticsSendingFinished(); });
        }
    }
};

} // namespace BramoInstaller::InstallClient

#pragma GCC diagnostic pop
