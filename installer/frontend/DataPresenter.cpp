#include "installer/frontend/DataPresenter.h"

#include "core/download/OfflineMode.h"
#include "core/exception/Exceptions.h"
#include "core/log/Log.h"
#include "core/utils/FormatSize.h"
#include "installer/engine/IInstaller.h"
#include "installer/engine/Proxy.h"
#include "installer/models/ComponentUIModel.h"
#include "installer/models/ProductUIModel.h"
#include "installer/models/TokenizeHtmlText.h"
#include "installer/operations/IInstallProgressInfo.h"

#include <QFileInfo>

namespace BramoInstaller::InstallClient::UI {

using Sequence = DataModel::PreRequisiteSequence;

namespace {

// Titles and messages may come from a product's own prerequisites: they are shown as text.
QStringList ResultEntries(const QList<PreRequisiteManager::PreRequisiteResult>& results)
{
    QStringList entries;
    for (const auto& result : results) {
        entries << QStringLiteral("<p><b>%1</b></p><p>%2</p>")
                       .arg(result.GetPreRequisiteTitle().toHtmlEscaped(),
                            result.GetPreRequisiteDescription().toHtmlEscaped());
    }
    return entries;
}

// One paragraph of plain values for the restricted-HTML text item: a complete link stays a link, every other
// piece of markup is a word shown as it is written.
QVariantList TokenParagraph(const QString& text)
{
    QVariantList paragraph;
    for (const std::shared_ptr<TextToken>& token : TokenizeHtmlText(text)) {
        paragraph.append(QVariantMap{{QStringLiteral("UserText"), token->GetUserText()},
                                     {QStringLiteral("Url"), token->GetUrl()}});
    }
    return paragraph;
}

// Per result its title and its message as two paragraphs of tokens.
QVariantList ResultParagraphs(const QList<PreRequisiteManager::PreRequisiteResult>& results)
{
    QVariantList entries;
    for (const auto& result : results) {
        entries.append(QVariant(QVariantList{TokenParagraph(result.GetPreRequisiteTitle()),
                                             TokenParagraph(result.GetPreRequisiteDescription())}));
    }
    return entries;
}

} // namespace

DataPresenter::DataPresenter(IInstaller* installer, QObject* parent)
    : QObject(parent), installer(installer), offline(Core::DownloadManager::IsInternetConnectionSuppressed()),
      componentsModel(installer)
{
    if (!installer) {
        Core::LogError(QStringLiteral("Cannot initialize data presenter: installer is null"));
        return;
    }
    Core::LogInfo(QStringLiteral("Connecting to installer signals..."));
    ConnectToInstaller();
    Core::LogInfo(QStringLiteral("Connected to installer signals. Initializing from installer data..."));
    initializeFromInstaller();
}

DataPresenter::~DataPresenter() = default;

void DataPresenter::ConnectToInstaller()
{
    IInstaller* engine = installer;
    connect(engine, &IInstaller::installOperationProgressChanged, this,
            &DataPresenter::operationProgressChanged);
    connect(engine, &IInstaller::installOperationProgressChanged, this, [this](uchar progress) {
        UpdateRunProgress([progress](RunProgress& run) { run.OperationProgress(progress); });
    });
    connect(engine, &IInstaller::WaitingForPackage, this, &DataPresenter::OnWaitingForPackage);
    connect(engine, &IInstaller::InstallationLocationChanged, this,
            &DataPresenter::installationLocationChanged);
    // A new folder changes what counts as installed here.
    connect(engine, &IInstaller::InstallationLocationChanged, &componentsModel,
            &ComponentsModel::OnSelectionChanged);
    connect(engine, &IInstaller::InstallationLocationProcessed, this,
            [this](SetLocationStatus status, const QString& previous, const QString& requested,
                   const QString& restricted) {
                Q_EMIT installationLocationProcessed(status, previous, requested, restricted);
            });
    connect(engine, &IInstaller::DownloadLocationChanged, this, &DataPresenter::downloadLocationChanged);
    connect(engine, &IInstaller::DownloadLocationProcessed, this, &DataPresenter::downloadLocationProcessed);
    connect(engine, &IInstaller::eclipsePathChanged, this, &DataPresenter::eclipsePathChanged);
    connect(engine, &IInstaller::eclipsePathChanged, this, &DataPresenter::clearEclipsePathError);
    connect(engine, &IInstaller::eclipsePathProcessed, this, &DataPresenter::eclipsePathProcessed);
    connect(engine, &IInstaller::eclipsePathRejected, this, [this](const QString& message) {
        customEclipseError = message;
        Q_EMIT eclipsePathRejected();
        Q_EMIT ideSelectionChanged();
    });
    connect(engine, &IInstaller::xcodePathChanged, this, &DataPresenter::xcodePathChanged);
    connect(engine, &IInstaller::xcodePathChanged, this, &DataPresenter::clearXcodePathError);
    connect(engine, &IInstaller::xcodePathRejected, this, [this](const QString& message) {
        customXcodeError = message;
        Q_EMIT xcodePathRejected();
        Q_EMIT ideSelectionChanged();
    });
    connect(engine, &IInstaller::eclipseSourceChanged, this, &DataPresenter::eclipseSourceChanged);
    connect(engine, &IInstaller::eclipseSourceChanged, this, &DataPresenter::clearEclipsePathError);
    connect(engine, &IInstaller::xcodeSourceChanged, this, &DataPresenter::xcodeSourceChanged);
    connect(engine, &IInstaller::xcodeSourceChanged, this, &DataPresenter::clearXcodePathError);
    connect(engine, &IInstaller::selectedVisualStudioVersionsChanged, this,
            &DataPresenter::selectedVisualStudioVersionsChanged);
    connect(engine, &IInstaller::selectedVisualStudioBuildToolsVersionsChanged, this,
            &DataPresenter::selectedVisualStudioBuildToolsVersionsChanged);
    connect(engine, &IInstaller::DownloadProgress, this, &DataPresenter::onDownloadProgressChanged);
    connect(engine, &IInstaller::FileIntegrityCheckProgress, this,
            &DataPresenter::onFileIntegrityCheckProgressChanged);
    connect(engine, &IInstaller::ComponentsSizeChanged, this, &DataPresenter::installationSizeChanged);
    connect(engine, &IInstaller::ComponentsSizeChanged, this, &DataPresenter::downloadSizeChanged);
    connect(engine, &IInstaller::ComponentsSizeChanged, &componentsModel, &ComponentsModel::OnSizesChanged);
    connect(engine, &IInstaller::ComponentsSelectionChanged, &componentsModel,
            &ComponentsModel::OnSelectionChanged);
    // Every other engine change that can alter a row's answers: the end of a run, the installed products,
    // the mode, a reloaded product's packages and the IDE choices (which enable or disable components).
    for (const auto signal :
         {&IInstaller::installedProductsChanged, &IInstaller::installModeChanged,
          &IInstaller::eclipsePathChanged, &IInstaller::xcodePathChanged, &IInstaller::eclipseSourceChanged,
          &IInstaller::xcodeSourceChanged, &IInstaller::selectedVisualStudioVersionsChanged,
          &IInstaller::selectedVisualStudioBuildToolsVersionsChanged}) {
        connect(engine, signal, &componentsModel, &ComponentsModel::OnInstalledStatesChanged);
    }
    connect(engine, &IInstaller::installationCompleted, &componentsModel,
            &ComponentsModel::OnInstalledStatesChanged);
    connect(engine, &IInstaller::LoadProductUnifiedPackagesComplete, &componentsModel,
            &ComponentsModel::OnInstalledStatesChanged);
    connect(engine, &IInstaller::PrerequisitesChecked, this, &DataPresenter::onPrerequisitesChecked);
    connect(engine, &IInstaller::ulvenorConsentStatusChanged, this,
            &DataPresenter::ulvenorConsentStatusChanged);
    connect(engine, &IInstaller::installedProductsChanged, this, &DataPresenter::initializeInstalledProducts);
    connect(engine, &IInstaller::rollbackUnavailable, this, &DataPresenter::setRollbackUnavailable);
    connect(engine, &IInstaller::installationCompleted, this, &DataPresenter::onInstallActionCompleted);
    connect(engine, &IInstaller::currentProductChanged, this, &DataPresenter::initializeCurrentProduct);
    connect(engine, &IInstaller::connectionOk, this, [this] {
        Q_EMIT connectionOk();
        Q_EMIT canResumeInstallation();
    });
    connect(engine, &IInstaller::connectionFailed, this, &DataPresenter::connectionFailed);
    // A download that stopped has no speed until bytes arrive again.
    const auto downloadStopped = [this] {
        UpdateRunProgress([](RunProgress& run) { run.DownloadStopped(); });
    };
    connect(engine, &IInstaller::PayloadDownloadFailed, this,
            [this, downloadStopped](const QString& url, int httpStatus) {
                SetDownloadRetrying(false);
                Q_EMIT fileDownloadFailed(url, httpStatus);
                downloadStopped();
            });
    connect(engine, &IInstaller::DownloadRetrying, this, [this, downloadStopped] {
        receivedBeforeRetry = received;
        SetDownloadRetrying(true);
        downloadStopped();
    });
    connect(engine, &IInstaller::connectionFailed, this, downloadStopped);
    connect(engine, &IInstaller::installModeChanged, this, &DataPresenter::installModeChanged);
    connect(engine, &IInstaller::LoadProductUnifiedPackagesComplete, this, &DataPresenter::onProductLoaded);
    if (Proxy* proxy = engine->GetProxy()) {
        connect(proxy, &Proxy::ProxyChanged, this, &DataPresenter::onProxyChanged);
    } else {
        Core::LogWarning(QStringLiteral("Proxy object is null. Cannot connect to its signals."));
    }
    connect(engine, &IInstaller::ComponentsDeselectionTried, this,
            &DataPresenter::componentsDeselectionTried);
    connect(engine, &IInstaller::ComponentsDeselectionTried, this,
            &DataPresenter::onComponentsDeselectionWarning);
    // Made before any view connects, so that the sizes are in place when a view reads them.
    connect(&componentsModel, &QAbstractItemModel::dataChanged, this,
            &DataPresenter::onComponentsDataChanged);
    connect(engine, &IInstaller::ReadyToStartInstallation, &selectedComponents,
            &ComponentsSelectionFilterModel::LoadOperationsList);
    connect(engine, &IInstaller::installOperationStarted, this, &DataPresenter::onInstallOperationStarted);
    connect(engine, &IInstaller::StatisticsSendingStarted, this, &DataPresenter::onStatisticsSent);
    connect(engine, &IInstaller::CheckForProductUpdateInProgressChanged, this,
            &DataPresenter::productUpdatesCheckStatusChanged);
    connect(engine, &IInstaller::CheckOfProductUpdateFinished, this, &DataPresenter::onProductUpdatesChecked);
}

void DataPresenter::initializeFromInstaller()
{
    initializeCurrentProduct();
    initializeInstalledProducts();
    initializePrerequisites();
    onProxyChanged();
    ApplyConsentDefault();
    wizardSteps.setSourceModel(&stepsModel);
    Core::LogInfo(QStringLiteral("Data presenter is initialized successfully."));
}

void DataPresenter::initializeCurrentProduct()
{
    currentProduct.reset(installer ? installer->GetActiveProductUIModel() : nullptr);
    initializeComponentModels();
    Q_EMIT currentProductChanged();
}

void DataPresenter::initializeComponentModels()
{
    selectedComponents.setSourceModel(&componentsModel);
    topLevelComponents.setSourceModel(&componentsModel);
    componentsModel.Reset(currentProduct ? currentProduct->GetComponents()
                                         : QList<std::shared_ptr<ComponentUIModel>>());
}

void DataPresenter::initializeInstalledProducts()
{
    installedProducts.setSourceModel(&installedProductsModel);
    installedProductsModel.Reset(installer);
    Q_EMIT installedProductsChanged();
}

void DataPresenter::initializePrerequisites()
{
    checklist.Set({Sequence::AfterLoading});
    RunNextPrerequisiteCheck();
}

void DataPresenter::ApplyConsentDefault()
{
    if (installer->GetInstallMode() != Core::InstallMode::Install) {
        return;
    }
    // An answer kept by an earlier run is the consent page's choice, so it need not be given again; without
    // one the page waits for the user's.
    installer->LoadUlvenorConsentStatusFile(true);
    if (installer->IsDefaultUlvenorConsentOnBramoNetwork() &&
        installer->GetUlvenorConsentStatus() == UlvenorConsentStatus::Unknown) {
        Core::LogInfo(
            QStringLiteral("Bramo corporate network detected - opting user into Ulvenor by default"));
        installer->SetUlvenorConsentStatus(UlvenorConsentStatus::Yes);
    }
}

// Prerequisites.

void DataPresenter::SetChecklistAndRun(const QList<Sequence>& sequences)
{
    Q_EMIT costlyActionStarted();
    checklist.Set(sequences);
    RunNextPrerequisiteCheck();
}

void DataPresenter::RunNextPrerequisiteCheck()
{
    if (checklist.IsAtEnd()) {
        Core::LogError(QStringLiteral("Cannot check prerequisites: checklist ended."));
        return;
    }
    if (!installer) {
        Core::LogError(QStringLiteral("Cannot check prerequisites: installer object is NULL"));
        return;
    }
    installer->CheckPrerequisites(checklist.Current());
}

void DataPresenter::onPrerequisitesChecked(Sequence sequence)
{
    const int number = static_cast<int>(sequence);
    if (checklist.IsAtEnd()) {
        Core::Log::Instance().WriteFormatted(
            Core::LogLevel::Info, false,
            QStringLiteral("No active prerequisite checklist - ignoring checked sequence {}"), number);
        return;
    }
    if (sequence != checklist.Current()) {
        Core::LogErrorFormatted(QStringLiteral("Unexpected checked of prerequisite sequence {}"), number);
        return;
    }
    // The after-loading results are the product's; the later sequences' are those of the last check.
    if (sequence == Sequence::AfterLoading) {
        checklist.Advance(installer->GetPrerequisiteResults(false, DataModel::PreRequisiteType::Critical),
                          installer->GetPrerequisiteResults(false, DataModel::PreRequisiteType::Warning));
    } else {
        checklist.Advance(installer->GetCriticalPrerequisiteResults(),
                          installer->GetWarningPrerequisiteResults());
    }
    if (!checklist.IsAtEnd()) {
        RunNextPrerequisiteCheck();
        return;
    }
    Q_EMIT prerequisitesChanged();
    if (checklist.GetCritical().isEmpty() && checklist.GetWarnings().isEmpty()) {
        Q_EMIT prerequisitesCheckSucceeded(sequence == Sequence::AfterLoading,
                                           sequence == Sequence::AfterComponentSelection);
        if (sequence == Sequence::BeforeInstall) {
            Q_EMIT canStartInstallation();
        }
    } else {
        Q_EMIT prerequisitesCheckFailed(checklist.HasAfterLoadingResults(),
                                        sequence == Sequence::AfterComponentSelection);
    }
}

void DataPresenter::RecheckPrerequisites()
{
    Q_EMIT costlyActionStarted();
    checklist.Restart();
    RunNextPrerequisiteCheck();
}

void DataPresenter::CheckPrerequisites()
{
    SetChecklistAndRun({Sequence::AfterComponentSelection, Sequence::BeforeInstall});
}

void DataPresenter::CheckPrerequisitesAfterComponentSelection()
{
    SetChecklistAndRun({Sequence::AfterComponentSelection});
}

void DataPresenter::CheckPrerequisitesBeforeInstall()
{
    SetChecklistAndRun({Sequence::BeforeInstall});
}

bool DataPresenter::DoPrerequisitesAllowInstallation() const
{
    return checklist.IsAtEnd() && checklist.GetCritical().isEmpty() && !checklist.GetSequences().isEmpty() &&
           checklist.GetSequences().last() == Sequence::BeforeInstall;
}

QStringList DataPresenter::CriticalPrerequisites() const
{
    return ResultEntries(checklist.GetCritical());
}

QStringList DataPresenter::WarningPrerequisites() const
{
    return ResultEntries(checklist.GetWarnings());
}

QVariantList DataPresenter::CriticalPrerequisiteTexts() const
{
    return ResultParagraphs(checklist.GetCritical());
}

QVariantList DataPresenter::WarningPrerequisiteTexts() const
{
    return ResultParagraphs(checklist.GetWarnings());
}

// Engine reactions.

void DataPresenter::onProductLoaded(bool productLoadingResult)
{
    if (reloadingStartProduct) {
        reloadingStartProduct = false;
        FinishProductReload(productLoadingResult);
        return;
    }
    const Core::InstallMode mode = installer->GetInstallMode();
    if (!productLoadingResult) {
        Q_EMIT installActionCompleted(currentProduct.get(), mode, ExecutionStatus::Fail);
        return;
    }
    initializeCurrentProduct();
    ApplyConsentDefault();
    ConfigurePageSequenceFromDashboard(mode);
    switch (mode) {
    case Core::InstallMode::Modify:
        checklist.Set({Sequence::AfterLoading});
        Q_EMIT prerequisitesCheckSucceeded(true, false);
        break;
    case Core::InstallMode::Download:
        // The components and the folder are chosen first; the Download button starts the run, which
        // needs no further check.
        checklist.Set({Sequence::AfterLoading});
        RunNextPrerequisiteCheck();
        break;
    case Core::InstallMode::Install:
    case Core::InstallMode::Repair:
    case Core::InstallMode::Remove:
        checklist.Set({Sequence::AfterLoading, Sequence::AfterComponentSelection, Sequence::BeforeInstall});
        RunNextPrerequisiteCheck();
        break;
    default:
        break;
    }
}

void DataPresenter::FinishProductReload(bool loaded)
{
    const Core::InstallMode mode = installer->GetInstallMode();
    if (!loaded) {
        if (installer->HasProductLoadingLostConnection()) {
            Q_EMIT connectionFailed();
        } else {
            Q_EMIT installActionCompleted(currentProduct.get(), mode, ExecutionStatus::Fail);
        }
        return;
    }
    initializeCurrentProduct();
    ApplyConsentDefault();
    // As the window's first page after a start that loaded the product: the check after loading decides
    // whether its problems show first, the page sequence which page follows.
    ConfigurePageSequenceFromStartup(mode);
    checklist.Set({Sequence::AfterLoading});
    RunNextPrerequisiteCheck();
}

void DataPresenter::onInstallActionCompleted(ExecutionStatus status)
{
    Core::Log::Instance().WriteFormatted(Core::LogLevel::Info, false,
                                         QStringLiteral("Install action completed with status {}"),
                                         static_cast<int>(status));
    SetInstallActionInProgress(false);
    runStarted = false;
    SetDownloadRetrying(false);
    selectedComponents.OnNothingRunning();
    UpdateRunProgress([status](RunProgress& run) {
        run.Ended(status == ExecutionStatus::Success || status == ExecutionStatus::SuccessWithFail);
    });
    const Core::InstallMode mode = installer->GetInstallMode();
    if ((status == ExecutionStatus::Success || status == ExecutionStatus::SuccessWithFail) &&
        mode == Core::InstallMode::Install && currentProduct) {
        mostRecentlyInstalled = currentProduct->GetIndex();
        installedProducts.SetMostRecentlyInstalled(mostRecentlyInstalled);
    }
    Q_EMIT installActionCompleted(currentProduct.get(), mode, status);
}

void DataPresenter::onInstallOperationStarted(std::shared_ptr<IInstallProgressInfo> progressInfo,
                                              bool disableRollback)
{
    SetInstallActionInProgress(true);
    // The operation that ended before this one may have installed or removed a component: the list of
    // the progress page marks the one this operation works on.
    componentsModel.OnInstalledStatesChanged();
    selectedComponents.OnOperationStarted(progressInfo ? progressInfo->GetObjectId() : QString(),
                                          progressInfo && progressInfo->Installs());
    const double percentage = progressInfo ? progressInfo->GetProgress() : 0.0;
    const QString message = OperationMessage(progressInfo.get());
    UpdateRunProgress([&](RunProgress& run) { run.OperationStarted(message, percentage); });
    Q_EMIT installationProgressChanged(percentage);
    Q_EMIT installOperationMessageChanged(message);
    Q_EMIT installProgressChanged(message, percentage);
    Q_EMIT currentOperationIndexChanged();
    if (disableRollback && installer->GetInstallMode() == Core::InstallMode::Remove && rollbackAvailable) {
        SetRollbackAvailable(false);
    }
}

QString DataPresenter::OperationMessage(const IInstallProgressInfo* progressInfo) const
{
    if (!progressInfo) {
        return QString();
    }
    const Core::InstallMode mode = CurrentMode();
    const bool listShown = mode == Core::InstallMode::Install || mode == Core::InstallMode::Modify;
    if (!listShown || progressInfo->GetObjectId().isEmpty()) {
        return progressInfo->GetText();
    }
    // Counted among the rows the progress page lists, named as the row that is marked as worked on: the
    // packages the list does not show are part of the row they are installed for.
    const int row = selectedComponents.WorkedOnRow();
    if (row < 0) {
        return progressInfo->GetCountedText(0, selectedComponents.rowCount(), QString());
    }
    const QString name = selectedComponents.index(row, 0).data(ComponentsModel::NameRole).toString();
    return progressInfo->GetCountedText(selectedComponents.PlaceInRun(row), selectedComponents.rowCount(),
                                        name);
}

void DataPresenter::OnWaitingForPackage(uchar progress)
{
    selectedComponents.OnNothingRunning();
    UpdateRunProgress([progress](RunProgress& run) { run.WaitingForPackage(progress); });
}

void DataPresenter::UpdateRunProgress(const std::function<void(RunProgress&)>& change)
{
    change(runProgress);
    Q_EMIT runProgressChanged();
}

void DataPresenter::SetDownloadRetrying(bool retrying)
{
    if (downloadRetrying != retrying) {
        downloadRetrying = retrying;
        Q_EMIT downloadRetryingChanged();
    }
}

void DataPresenter::onDownloadProgressChanged(quint64 current, quint64 total, quint64 speed)
{
    received = current;
    // The retried list reports again from where it stood: once more has arrived, it is going again.
    if (downloadRetrying && (current > receivedBeforeRetry || (total != 0 && current == total))) {
        SetDownloadRetrying(false);
    }
    const QString speedText =
        current == total ? QString() : Core::Utils::FormatSize(static_cast<qint64>(speed));
    const double progress =
        total == 0 ? 0.0
                   : static_cast<double>(static_cast<qint64>(current) * 100 / static_cast<qint64>(total));
    UpdateRunProgress([=](RunProgress& run) { run.Downloaded(current, total, speed); });
    Q_EMIT downloadProgressChanged(Core::Utils::FormatSize(static_cast<qint64>(current)),
                                   Core::Utils::FormatSize(static_cast<qint64>(total)), speedText, progress);
}

void DataPresenter::onFileIntegrityCheckProgressChanged(QString filePath, int progress)
{
    const QString name = QFileInfo(filePath).fileName();
    UpdateRunProgress([&](RunProgress& run) { run.IntegrityChecked(name, progress); });
    Q_EMIT integrityCheckProgressChanged(name, progress);
}

void DataPresenter::onStatisticsSent()
{
    statisticsSent = true;
}

void DataPresenter::onComponentsDataChanged(const QModelIndex&, const QModelIndex&, const QList<int>& roles)
{
    if (roles.contains(ComponentsModel::IsSelectedRole)) {
        Q_EMIT componentsSelectionChanged();
    }
    if (roles.contains(ComponentsModel::InstalledSizeRole) ||
        roles.contains(ComponentsModel::DownloadedSizeRole)) {
        SetComponentSizes();
        Q_EMIT componentsSizesChanged();
    }
}

void DataPresenter::SetComponentSizes()
{
    const QMap<Index, ComponentSizes> sizes = installer->GetComponentsSizes();
    for (int row = 0; row < componentsModel.rowCount(); ++row) {
        const std::shared_ptr<ComponentUIModel> component = componentsModel.GetComponent(row);
        if (component) {
            const ComponentSizes found = sizes.value(component->GetIndex());
            component->SetInclusiveSizes(found.downloadSize, found.installationSize);
        }
    }
}

void DataPresenter::onComponentsDeselectionWarning(Index clickedComponent, QList<Index> requiredParents,
                                                   QList<Index> recommendedAndOptionalParents)
{
    QList<ComponentUIModel*> toRemove{componentsModel.FindComponent(clickedComponent)};
    QStringList requiredNames, recommendedNames;
    for (const Index& parent : requiredParents) {
        ComponentUIModel* component = componentsModel.FindComponent(parent);
        toRemove << component;
        requiredNames << (component ? component->GetName() : parent.id);
    }
    for (const Index& parent : recommendedAndOptionalParents) {
        ComponentUIModel* component = componentsModel.FindComponent(parent);
        toRemove << component;
        recommendedNames << (component ? component->GetName() : parent.id);
    }
    Q_EMIT notifyAboutDependencies(toRemove, requiredNames, recommendedNames);
}

void DataPresenter::onIdeIntegrationUpdated()
{
    disconnect(ideUpdateConnection);
    Q_EMIT checkIdeFinished(checklist.GetCritical().isEmpty() && checklist.GetWarnings().isEmpty());
}

void DataPresenter::onProductUpdatesChecked(ExecutionStatus status,
                                            QMap<Index, DataModel::Display> updatesInfo)
{
    Core::Log::Instance().WriteFormatted(Core::LogLevel::Info, false,
                                         QStringLiteral("Products update check returned {}"),
                                         static_cast<int>(status));
    const bool succeeded = status == ExecutionStatus::Success || status == ExecutionStatus::SuccessWithFail;
    installedProductsModel.SetUpdates(succeeded ? updatesInfo : QMap<Index, DataModel::Display>());
    Q_EMIT productUpdatesCheckStatusChanged();
    Q_EMIT productUpdatesCheckFinished();
}

void DataPresenter::setRollbackUnavailable()
{
    SetRollbackAvailable(false);
}

void DataPresenter::clearEclipsePathError()
{
    customEclipseError.clear();
    Q_EMIT ideSelectionChanged();
}

void DataPresenter::clearXcodePathError()
{
    customXcodeError.clear();
    Q_EMIT ideSelectionChanged();
}

// Proxy.

void DataPresenter::onProxyChanged()
{
    Proxy* proxy = installer ? installer->GetProxy() : nullptr;
    if (!proxy) {
        Core::LogError(QStringLiteral("Cannot update proxy - proxy object is empty"));
        return;
    }
    proxyMode = proxy->GetMode();
    proxyServer = proxy->GetServer();
    proxyPort = proxy->GetPort();
    Q_EMIT proxyModeChanged();
}

void DataPresenter::SetProxyFromUI()
{
    Proxy* proxy = installer ? installer->GetProxy() : nullptr;
    if (!proxy) {
        Core::LogError(QStringLiteral("Empty proxy object. Cannot set proxy parameters"));
        return;
    }
    switch (proxyMode) {
    case ProxyConfiguration::SystemProxy:
        proxy->SetSystemProxy();
        break;
    case ProxyConfiguration::NoProxy:
        proxy->SetNoProxy();
        break;
    case ProxyConfiguration::CustomProxy:
        Core::Log::Instance().WriteFormatted(Core::LogLevel::Info, false,
                                             QStringLiteral("Setting custom proxy. Server={} Port={}"),
                                             proxyServer, static_cast<int>(proxyPort));
        proxy->SetCustomProxy(proxyServer, proxyPort, proxyLogin, proxyPassword);
        proxyLogin.clear();
        proxyPassword.clear();
        break;
    }
}

} // namespace BramoInstaller::InstallClient::UI
