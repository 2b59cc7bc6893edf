#include "installer/frontend/InstallExecutorSilent.h"

#include "core/commandline/BootstrapperInstallerCommandLineParser.h"
#include "core/commandline/CommandLineOptionNames.h"
#include "core/console/ConsoleWriter.h"
#include "core/exception/CoreException.h"
#include "core/expression/ScriptEngine.h"
#include "core/log/Log.h"
#include "core/manifest/Manifest.h"
#include "core/platform/TerminationSignals.h"
#include "core/prerequisites/PreRequisiteEmptyDirectory.h"
#include "core/prerequisites/PreRequisiteRequireNoOtherBramoInstall.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/utils/SingleInstance.h"
#include "installer/engine/IInstaller.h"
#include "installer/engine/ProductListItem.h"
#include "installer/frontend/CommandLineChoices.h"
#include "installer/frontend/PackageLoadMessage.h"
#include "installer/operations/InterruptTestHook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace BramoInstaller::InstallClient {

namespace Names = Core::CommandLine::OptionNames;
using Core::InstallMode;
using Core::UserVisibleStringsBase;

namespace {

void Print(const QString& text)
{
    Core::Utils::PrintToConsole(text, true);
}

void PrintKey(const char* key)
{
    Print(UserVisibleStringsBase::Translate(key));
}

// The refusal of a run that needs the product installed, by its mode; null for the other modes.
const char* NotInstalledKey(InstallMode mode)
{
    switch (mode) {
    case InstallMode::Modify:
        return "[SilentErrorDescriptionActiveProductIsNotInstalledModify|ProductId[%1]]";
    case InstallMode::Repair:
        return "[SilentErrorDescriptionActiveProductIsNotInstalledRepair|ProductId[%1]]";
    case InstallMode::Remove:
        return "[SilentErrorDescriptionActiveProductIsNotInstalledRemove|ProductId[%1]]";
    case InstallMode::Update:
        return "[SilentErrorDescriptionActiveProductIsNotInstalledUpdate|ProductId[%1]]";
    default:
        return nullptr;
    }
}

// Each value to choose from on a line of its own, below the message that asks for one.
void PrintChoices(const QStringList& choices)
{
    for (const QString& each : choices) {
        Print(QStringLiteral("        %1").arg(each));
    }
}

// The product as the user named it: an object id without a version would read "id,v=".
QString RequestedProductName(const QString& id, const QString& version, const QString& language)
{
    return version.isEmpty() ? id : DataModel::Manifest::GenerateObjectId(id, version, language);
}

QStringList ObjectIdsOf(const QList<ProductListItem>& products)
{
    QStringList objectIds;
    for (const ProductListItem& product : products) {
        objectIds.append(
            DataModel::Manifest::GenerateObjectId(product.id, product.version.ToString(), product.language));
    }
    return objectIds;
}

// The distinct versions of the product among the object ids, in the order met.
QStringList VersionsOf(const QStringList& objectIds, const QString& id)
{
    QStringList versions;
    for (const QString& objectId : objectIds) {
        const QString version = DataModel::Manifest::GetVersionFromObjectId(objectId);
        if (DataModel::Manifest::GetIdFromObjectId(objectId) == id && !versions.contains(version)) {
            versions.append(version);
        }
    }
    return versions;
}

// The distinct languages of that version of the product among the object ids, in the order met.
QStringList LanguagesOf(const QStringList& objectIds, const QString& id, const QString& version)
{
    QStringList languages;
    for (const QString& objectId : objectIds) {
        const QString language = DataModel::Manifest::GetLanguageFromObjectId(objectId);
        if (DataModel::Manifest::GetIdFromObjectId(objectId) == id &&
            DataModel::Manifest::GetVersionFromObjectId(objectId) == version &&
            !languages.contains(language)) {
            languages.append(language);
        }
    }
    return languages;
}

void LogUniqueLanguage(const QString& language)
{
    Core::LogInfo(QStringLiteral("A unique language of the product has been found %1, continuing with it")
                      .arg(language));
}

void LogUniqueVersion(const QString& version)
{
    Core::LogInfo(
        QStringLiteral("A unique version of the product has been found %1, continuing with it").arg(version));
}

} // namespace

InstallExecutorSilent::InstallExecutorSilent(std::unique_ptr<Parser> parser, int argc, char** argv)
    : InstallExecutor(std::move(parser), argc, argv)
{
    // A process has one application object; a host that made its own (a test program) keeps it.
    if (QCoreApplication::instance() == nullptr) {
        application = std::make_unique<QCoreApplication>(argumentCount, argumentVector);
    }
}

InstallExecutorSilent::~InstallExecutorSilent()
{
    // The outcome is told: an interrupt from here until the process exits must not turn it into a death by
    // the signal.
    Platform::TerminationSignals::IgnoreUntilExit();
}

int InstallExecutorSilent::Execute()
{
    connect(this, &InstallExecutor::InstallationCompleted, this, [this] { ended = true; });
    connect(this, &InstallExecutor::InstallationCompleted, this, &InstallExecutorSilent::FinalizeInstallation,
            Qt::QueuedConnection);
    if (parser->IsSet(Names::Action)) {
        installMode = Parser::GetInstallMode(parser->GetValue(Names::Action));
    }
    if (installMode == InstallMode::None) {
        installMode = InstallMode::Install;
        Core::LogWarning(
            QStringLiteral("<Installer> Install mode is not set or incorrect. Set mode to 'install'"));
    }
    // Read by the event loop: an interruption during the steps before it is handled once it runs.
    terminationSignals = std::make_unique<Platform::TerminationSignals>();
    connect(terminationSignals.get(), &Platform::TerminationSignals::Received, this,
            &InstallExecutorSilent::Interrupt);
    if (!LicenceAnswered() || !PrepareRun()) {
        return exitCode;
    }
    connect(installer.get(), &IInstaller::PrerequisitesChecked, this,
            &InstallExecutorSilent::CheckPrerequisitesResponse);
    connect(installer.get(), &IInstaller::LoadProductUnifiedPackagesComplete, this,
            &InstallExecutorSilent::LoadProductUnifiedPackagesComplete);
    connect(installer.get(), &IInstaller::installationCompleted, this,
            &InstallExecutorSilent::ProceedInstallationCompleteEvent);
    connect(installer.get(), &IInstaller::connectionFailed, this, &InstallExecutorSilent::ConnectionError);
    connect(installer.get(), &IInstaller::PayloadDownloadFailed, this,
            &InstallExecutorSilent::PayloadDownloadFailed);
    connect(installer.get(), &IInstaller::CheckOfProductUpdateFinished, this,
            &InstallExecutorSilent::ProductUpdatesChecked);
    connect(
        installer.get(), &IInstaller::StatisticsSendingFinished, this,
        [this] {
            Core::LogInfo(QStringLiteral("Application silent : processing statistics is finished"));
            statisticsFinished.exchange(true);
            // The answer may come after the run was finalised: the loop ends now rather than at the wait.
            if (finalizing) {
                QCoreApplication::quit();
            }
        },
        Qt::QueuedConnection);
    installer->LoadProductUnifiedPackages();
    QCoreApplication::exec();

    if (exitCode == 0) {
        PrintKey(installMode == InstallMode::Remove   ? "[SilentMessageUninstallationSuccessfullyCompleted]"
                 : installMode == InstallMode::Update ? "[SilentMessageInstallUpdateSuccessfullyStarted]"
                                                      : "[SilentMessageInstallationSuccessfullyCompleted]");
    } else if (exitCode == 2) {
        // An interrupted run ends with the same code, and its own line has said why.
        if (installMode == InstallMode::Update && !interrupted) {
            PrintKey("[SilentMessageNoUpdatesFound]");
        }
    } else {
        Print(UserVisibleStringsBase::Translate("[SilentMessageCompletedWithCode|Reason[%1]]").arg(exitCode));
    }
    return exitCode;
}

bool InstallExecutorSilent::LicenceAnswered()
{
    // Answered before anything is loaded or changed.
    if (parser->LicenceAllows(installMode)) {
        return true;
    }
    PrintKey(UserVisibleStringsBase::SilentErrorDescriptionEULANotAccepted);
    exitCode = 3;
    return false;
}

bool InstallExecutorSilent::PrepareRun()
{
    if (installer == nullptr) {
        PrintKey("[SilentErrorDescriptionConfigurationManifests]");
        exitCode = 1;
        return false;
    }
    if (!TakeInstallerLock()) {
        return false;
    }
    if (parser->IsSet(Names::BramoUlvenorConsent)) {
        const int consent = Parser::ParseYesNoAnswer(parser->GetValue(Names::BramoUlvenorConsent));
        if (consent == 1 || consent == 2) {
            installer->SetUlvenorConsentStatus(static_cast<UlvenorConsentStatus>(consent));
        }
    }
    installer->SetConsoleMode(true);
    installer->SetServiceMode(false);
    const int initialized = installer->Initialize(false);
    if (initialized != 0) {
        PrintKey(initialized == 4 ? "[SilentErrorDescriptionAdminRights]"
                                  : "[SilentErrorDescriptionConfigurationManifests]");
        exitCode = initialized;
        return false;
    }
    ChangeDownloadCache();
    if (parser->IsSet(Names::PackagePath)) {
        const QString path = parser->GetValue(Names::PackagePath);
        Core::LogInfo(QStringLiteral("Package path is set. Loading package from '%1'").arg(path));
        try {
            installer->LoadPackage(path);
        } catch (const Core::CoreException& exception) {
            Core::LogError(exception.GetMessage());
            Print(PackageLoadMessage(path));
            exitCode = 1;
            return false;
        }
        // Before the installed products join them: what the package itself offers.
        packageProducts = ObjectIdsOf(installer->GetProducts());
    }
    Core::LogInfo(QStringLiteral("Load installer cache"));
    installer->LoadInstallerCache();
    return ChooseActiveProduct();
}

void InstallExecutorSilent::Interrupt(int signalNumber)
{
    AnswerInterrupt(signalNumber);
    InterruptTestHook::Answered();
}

void InstallExecutorSilent::AnswerInterrupt(int signalNumber)
{
    if (ended) {
        Core::LogWarning(
            QStringLiteral("<Installer> Signal %1 came after the end of the run: its outcome stands")
                .arg(signalNumber));
        return;
    }
    if (interrupted || rollingBack) {
        Core::LogWarning(
            QStringLiteral("<Installer> Signal %1 received again: the run ends once its rollback has ended")
                .arg(signalNumber));
        return;
    }
    // As the wizard's cancel does: what the run changed so far is rolled back, then the run ends. A run that
    // stored its last change before the signal came has completed, and its end tells so.
    if (installationRunning && !installer->StartRollback()) {
        Core::LogWarning(QStringLiteral("<Installer> Signal %1 came after the run's point of no return: it "
                                        "goes on to its end")
                             .arg(signalNumber));
        return;
    }
    interrupted = true;
    Core::LogUserWarning(QStringLiteral("<Installer> The run is interrupted by signal %1").arg(signalNumber));
    // A condition that never ends would hold the thread that evaluates it, and the loading or the run that
    // waits for it, for good.
    Expression::ScriptEngine::InterruptAll();
    if (installationRunning) {
        Print(QStringLiteral("Interrupted: rolling back the installation."));
        return;
    }
    // The loading may wait for a download on a pool thread, which the application's end waits for in turn.
    Print(QStringLiteral("Interrupted: the run ends before anything was changed."));
    installer->StopLoading();
    if (installMode == InstallMode::Update) {
        // The check or the download of an update it found: an update that comes in after this is not started.
        installer->StopProductUpdateCheck();
    }
    exitCode = static_cast<int>(Core::ReturnCode::Cancel);
    Q_EMIT InstallationCompleted();
}

bool InstallExecutorSilent::TakeInstallerLock()
{
    // Before the engine opens the cache database or reads a package: a run refused here has changed
    // nothing, and the run that holds the lock is not disturbed. The prerequisite finds it held later.
    Core::Utils::SingleInstance& lock =
        PreRequisiteManager::PreRequisiteRequireNoOtherBramoInstall::InstallerLock();
    if (lock.TryLock()) {
        return true;
    }
    using Refusal = PreRequisiteManager::PreRequisiteRequireNoOtherBramoInstall::LockRefusal;
    const Refusal refusal = PreRequisiteManager::PreRequisiteRequireNoOtherBramoInstall::RefusalOf(lock);
    switch (refusal.cause) {
    case Refusal::Cause::DiskFull:
        Core::LogUserWarning(
            QStringLiteral("<Installer> The single-instance lock file cannot be written: the disk is full"));
        break;
    case Refusal::Cause::NotCreatable:
        Core::LogUserWarning(QStringLiteral("<Installer> The single-instance lock file cannot be created"));
        break;
    case Refusal::Cause::HeldByAnother:
        Core::LogUserWarning(QStringLiteral("<Installer> Another installer holds the single-instance lock"));
        break;
    }
    PrintKey(refusal.brief);
    const QString description = UserVisibleStringsBase::Translate(refusal.description);
    Print(refusal.path.isEmpty() ? description : description.arg(refusal.path));
    PrintKey("[SilentMessageFailPrerequisites]");
    exitCode = 1;
    return false;
}

void InstallExecutorSilent::ChangeDownloadCache()
{
    QString requested;
    QString current;
    switch (ChangeDownloadCacheFromCommandLine(requested, current)) {
    case DownloadCacheChange::Changed:
        Print(UserVisibleStringsBase::Translate("[SilentMessageDownloadCacheLocationChanged|Path[%1]]")
                  .arg(requested));
        break;
    case DownloadCacheChange::Locked:
        Print(UserVisibleStringsBase::Translate(
                  "[SilentMessageDownloadCacheLocationIsLocked|Path[%1]|LockedPath[%2]]")
                  .arg(requested, current));
        break;
    case DownloadCacheChange::None:
        break;
    }
}

bool InstallExecutorSilent::ChooseActiveProduct()
{
    QString id;
    QString version;
    QString language;
    GetRequestedProduct(id, version, language);
    if (id.isEmpty()) {
        PrintKey("[SilentErrorDescriptionProductIDIsNotSet]");
        exitCode = 3;
        return false;
    }
    const bool needsInstalledProduct =
        installMode == InstallMode::Modify || installMode == InstallMode::Repair ||
        installMode == InstallMode::Remove || installMode == InstallMode::Update;
    if (needsInstalledProduct && !CompleteFromInstalledProducts(id, version, language)) {
        exitCode = 1;
        return false;
    }
    if (!needsInstalledProduct && !CompleteFromOfferedProducts(id, version, language)) {
        exitCode = 3;
        return false;
    }
    Core::LogInfo(QStringLiteral("Setting active product."));
    const int result = installer->SetActiveProduct(id, version, language, installMode);
    const QString objectId = RequestedProductName(id, version, language);
    const char* refusal = nullptr;
    switch (result) {
    case 1:
        refusal = "[SilentErrorDescriptionActiveProductAlreadyInstalled|ProductId[%1]]";
        break;
    case 2:
        refusal = NotInstalledKey(installMode);
        break;
    case 3:
        refusal = "[SilentErrorDescriptionActiveProductIsNotFound|ProductId[%1]]";
        break;
    case 4:
        refusal = "[SilentErrorDescriptionActiveProductRequestedActionIsNotSupported|ProductId[%1]]";
        break;
    default:
        break;
    }
    if (result >= 1 && result <= 4) {
        if (refusal != nullptr) {
            Print(UserVisibleStringsBase::Translate(refusal).arg(objectId));
        }
        exitCode = 1;
        return false;
    }
    productId = id;
    productLanguage = language;
    return true;
}

bool InstallExecutorSilent::CompleteFromInstalledProducts(const QString& id, QString& version,
                                                          QString& language)
{
    const QString instance = parser->IsSet(Names::Instance) ? parser->GetValue(Names::Instance) : QString();
    if (!instance.isEmpty() && !installer->GetInstancesIds().contains(instance)) {
        Print(UserVisibleStringsBase::Translate("[SilentErrorDescriptionInstanceIsUnknown|Instance[%1]]")
                  .arg(instance));
        return false;
    }
    QStringList installed;
    for (const QString& objectId : installer->GetInstalledProductsObjectIds()) {
        if (DataModel::Manifest::GetIdFromObjectId(objectId) == id) {
            installed.append(objectId);
        }
    }
    if (installed.isEmpty() && version.isEmpty()) {
        // Without an installed product there is no version to act on: say so rather than try none.
        Print(UserVisibleStringsBase::Translate(NotInstalledKey(installMode))
                  .arg(RequestedProductName(id, version, language)));
        return false;
    }
    if (version.isEmpty() && !installed.isEmpty()) {
        const QStringList versions = VersionsOf(installed, id);
        if (versions.size() > 1) {
            Print(UserVisibleStringsBase::Translate("[SilentMessageFailAmbiguousVersions|Number[%1]]")
                      .arg(versions.size()));
            PrintChoices(versions);
            return false;
        }
        version = versions.first();
        LogUniqueVersion(version);
    }
    if (language.isEmpty()) {
        // As the listings do: the one language installed of that version needs no option.
        const QStringList languages = LanguagesOf(installed, id, version);
        if (languages.size() == 1) {
            language = languages.first();
            LogUniqueLanguage(language);
        }
    }
    return true;
}

bool InstallExecutorSilent::CompleteFromOfferedProducts(const QString& id, QString& version,
                                                        QString& language)
{
    // A run without a package of its own offers what the engine has loaded.
    const QStringList offered =
        parser->IsSet(Names::PackagePath) ? packageProducts : ObjectIdsOf(installer->GetProducts());
    if (version.isEmpty()) {
        const QStringList versions = VersionsOf(offered, id);
        if (versions.size() > 1) {
            Print(UserVisibleStringsBase::Translate(
                      "[SilentErrorDescriptionProductVersionIsNotSet|ProductId[%1]]")
                      .arg(id));
            PrintChoices(versions);
            return false;
        }
        // Nothing offered under the id: the engine's search says the product was not found.
        if (versions.isEmpty()) {
            return true;
        }
        version = versions.first();
        LogUniqueVersion(version);
    }
    if (language.isEmpty()) {
        const QStringList languages = LanguagesOf(offered, id, version);
        if (languages.size() > 1) {
            Print(UserVisibleStringsBase::Translate(
                      "[SilentErrorDescriptionProductLanguageIsNotSet|ProductId[%1]]")
                      .arg(DataModel::Manifest::GenerateObjectId(id, version, QString())));
            PrintChoices(languages);
            return false;
        }
        if (languages.size() == 1) {
            language = languages.first();
            LogUniqueLanguage(language);
        }
    }
    return true;
}

void InstallExecutorSilent::LoadProductUnifiedPackagesComplete(bool ok)
{
    // An interrupted run has ended already: nothing more is started.
    if (interrupted) {
        return;
    }
    Core::LogInfo(QStringLiteral("Load product unified packages completed."));
    if (!ok) {
        Print(UserVisibleStringsBase::Translate("[SilentMessageFailLoadPackage|Path[%1]]").arg(productId));
        exitCode = 1;
        Q_EMIT InstallationCompleted();
        return;
    }
    if (installMode == InstallMode::Install && installer->IsDefaultUlvenorConsentOnBramoNetwork()) {
        installer->LoadUlvenorConsentStatusFile(false);
        if (installer->GetUlvenorConsentStatus() == UlvenorConsentStatus::Unknown) {
            Core::LogInfo(QStringLiteral(
                "Silent install on Bramo corporate network - defaulting Ulvenor consent to Yes"));
            installer->SetUlvenorConsentStatus(UlvenorConsentStatus::Yes);
        }
    }
    const auto critical = installer->GetPrerequisiteResults(false, DataModel::PreRequisiteType::Critical);
    if (!critical.isEmpty()) {
        PrintPrerequisiteResults(critical);
        FailWithStatistics(1);
        return;
    }
    PrintPrerequisiteResults(installer->GetPrerequisiteResults(false, DataModel::PreRequisiteType::Warning));
    if ((installMode == InstallMode::Install || installMode == InstallMode::Modify) &&
        !SelectComponentsFromCommandLine()) {
        PrintKey("[SilentMessageFailSelectComponents]");
        exitCode = 3;
        Q_EMIT InstallationCompleted();
        return;
    }
    ApplyIDEIntegrationOptions();
    if (installMode == InstallMode::Install && parser->IsSet(Names::InstallDir)) {
        connect(installer.get(), &IInstaller::InstallationLocationProcessed, this,
                &InstallExecutorSilent::ProcessInstallationLocationResult, Qt::UniqueConnection);
        installer->SetInstallationLocation(parser->GetValue(Names::InstallDir));
    } else if (installMode == InstallMode::Download) {
        if (parser->IsSet(Names::DownloadDir)) {
            const QString folder = parser->GetValue(Names::DownloadDir);
            Core::LogInfo(QStringLiteral("Setting download directory to '%1'").arg(folder));
            connect(installer.get(), &IInstaller::DownloadLocationProcessed, this,
                    &InstallExecutorSilent::ProcessDownloadLocationResult, Qt::UniqueConnection);
            installer->SetDownloadLocation(folder);
        } else {
            StartDownloadOnly();
        }
    } else if (installMode == InstallMode::Update) {
        PrintKey("[SilentMessageCheckUpdateStarted]");
        installer->StartProductUpdateCheck();
        exitCode = 0;
    } else {
        if (installMode == InstallMode::Install || installMode == InstallMode::Modify) {
            installer->UpdatePreventDowngradeStates(true);
        }
        installer->CheckPrerequisitesAfterComponentSelection();
        exitCode = 0;
    }
}

void InstallExecutorSilent::ProcessInstallationLocationResult(
    SetLocationStatus status, QString previousValue, QString requestedValue, QString restrictedSymbolsMessage,
    MetaVariables::MetaVariablesManager* metaVariables)
{
    // An interrupted run has ended already: nothing more is started.
    if (interrupted) {
        return;
    }
    if (status == SetLocationStatus::Changed) {
        installer->UpdatePreventDowngradeStates(true);
        if (!SelectComponentsFromCommandLine()) {
            PrintKey("[SilentMessageFailSelectComponents]");
            exitCode = 3;
            Q_EMIT InstallationCompleted();
            return;
        }
        installer->CheckPrerequisitesAfterComponentSelection();
        exitCode = 0;
        return;
    }
    CommandLineChoices::PrintLocationRefusal(status, previousValue, requestedValue, restrictedSymbolsMessage,
                                             metaVariables);
    exitCode = 1;
    Q_EMIT InstallationCompleted();
}

void InstallExecutorSilent::ProcessDownloadLocationResult(SetLocationStatus status, QString requestedValue)
{
    if (interrupted) {
        return;
    }
    if (status == SetLocationStatus::Changed) {
        StartDownloadOnly();
        return;
    }
    // Not the engine's default folder instead: the caller asked for this one.
    Core::LogUserInterfaceError(QStringLiteral("Failed to create download location: '%1'.")
                                    .arg(QDir::toNativeSeparators(requestedValue)));
    exitCode = 1;
    Q_EMIT InstallationCompleted();
}

void InstallExecutorSilent::StartDownloadOnly()
{
    installationRunning = true;
    installer->StartInstallation();
    exitCode = 0;
}

bool InstallExecutorSilent::SelectComponentsFromCommandLine()
{
    return CommandLineChoices(*parser, *installer).SelectComponents();
}

void InstallExecutorSilent::ApplyIDEIntegrationOptions()
{
    const QMap<QString, QString>& parameters = parser->GetAdditionalParameters();
    if (parameters.isEmpty()) {
        return;
    }
    for (const char* year : {"2017", "2019", "2022", "2026"}) {
        const Core::Version version(QString::fromLatin1(year));
        const QString plain = QStringLiteral("NEED_%1_INTEGRATION").arg(QLatin1String(year));
        const QString buildTools = QStringLiteral("NEED_%1_BuildTools_INTEGRATION").arg(QLatin1String(year));
        if (parameters.contains(plain) &&
            (parameters[plain] == QStringLiteral("1") || parameters[plain] == QStringLiteral("0"))) {
            installer->SetVisualStudioVersionSelected(version, parameters[plain] == QStringLiteral("1"));
        }
        if (parameters.contains(buildTools) && (parameters[buildTools] == QStringLiteral("1") ||
                                                parameters[buildTools] == QStringLiteral("0"))) {
            installer->SetVisualStudioBuildToolsVersionSelected(version, parameters[buildTools] ==
                                                                             QStringLiteral("1"));
        }
    }
    const QString eclipseSource = QStringLiteral("EclipseSource");
    if (parameters.contains(eclipseSource)) {
        const DataModel::EclipseSource source = DataModel::StringToEclipseSource(parameters[eclipseSource]);
        installer->SetEclipseSource(source);
        if (source == DataModel::EclipseSource::Custom) {
            const QString eclipsePath = QStringLiteral("EclipsePath");
            if (parameters.contains(eclipsePath)) {
                installer->SetEclipsePath(parameters[eclipsePath]);
            } else {
                Core::LogWarning(QStringLiteral("Path to external Eclipse is not specified."));
            }
        }
    }
    const QString xcodePath = QStringLiteral("XcodePath");
    if (parameters.contains(xcodePath)) {
        installer->SetXcodePath(parameters[xcodePath]);
        installer->SetXcodeSource(DataModel::XCodeSource::Custom);
    }
}

void InstallExecutorSilent::CheckPrerequisitesResponse(DataModel::PreRequisiteSequence sequence)
{
    // An interrupted run has ended already: nothing more is started.
    if (interrupted) {
        return;
    }
    if (sequence == DataModel::PreRequisiteSequence::AfterComponentSelection) {
        if (EvaluatePrerequisites()) {
            installer->CheckPrerequisitesBeforeInstall();
        }
    } else if (sequence == DataModel::PreRequisiteSequence::BeforeInstall) {
        if (EvaluatePrerequisites()) {
            PrintKey("[SilentMessageStartInstallation]");
            installationRunning = true;
            installer->StartInstallation();
        }
    }
}

bool InstallExecutorSilent::EvaluatePrerequisites()
{
    const QList<PreRequisiteManager::PreRequisiteResult> critical =
        installer->GetCriticalPrerequisiteResults();
    if (!critical.isEmpty()) {
        PrintPrerequisiteResults(critical);
        FailWithStatistics(1);
        return false;
    }
    PrintPrerequisiteResults(installer->GetWarningPrerequisiteResults());
    return true;
}

void InstallExecutorSilent::FailWithStatistics(int code)
{
    exitCode = code;
    PrintKey("[SilentMessageFailPrerequisites]");
    installer->SendStatistics(ExecutionStatus::Cancel);
    Q_EMIT InstallationCompleted();
}

void InstallExecutorSilent::PrintPrerequisiteResults(
    const QList<PreRequisiteManager::PreRequisiteResult>& results)
{
    for (const PreRequisiteManager::PreRequisiteResult& result : results) {
        // The window's advice to choose another folder does not hold here: the folder came with the
        // command line and the run goes on into it, which is what it says.
        if (result.GetId() == PreRequisiteManager::PreRequisiteEmptyDirectory::Id()) {
            Print(UserVisibleStringsBase::Translate("[SilentMessageInstallDirNotEmpty|Path[%1]]")
                      .arg(QDir::toNativeSeparators(installer->GetInstallationLocation())));
            continue;
        }
        if (!result.GetPreRequisiteTitle().isEmpty()) {
            Print(result.GetPreRequisiteTitle());
        }
        if (!result.GetPreRequisiteDescription().isEmpty()) {
            Print(result.GetPreRequisiteDescription());
        }
    }
}

void InstallExecutorSilent::ProceedInstallationCompleteEvent(ExecutionStatus status)
{
    // Interrupted while nothing was installing (an update's download, say), the run has ended already.
    if (interrupted && !installationRunning) {
        return;
    }
    installationRunning = false;
    if (interrupted && status != ExecutionStatus::Success && status != ExecutionStatus::SuccessWithFail) {
        exitCode = static_cast<int>(Core::ReturnCode::Cancel);
        Q_EMIT InstallationCompleted();
        return;
    }
    if (rollingBack) {
        exitCode = 1;
    } else if (status == ExecutionStatus::Success || status == ExecutionStatus::SuccessWithFail) {
        exitCode = 0;
        if (installMode == InstallMode::Install) {
            Print(UserVisibleStringsBase::Translate("[SilentMessageInstalledLocation|Path[%1]]")
                      .arg(QDir::toNativeSeparators(installer->GetInstallationLocation())));
        } else if (installMode == InstallMode::Download) {
            // The folder is the download folder's own only the first time: later runs lay the package
            // beside it under a numbered name, which the caller cannot guess.
            Print(UserVisibleStringsBase::Translate("[SilentMessageDownloadedLocation|Path[%1]]")
                      .arg(QDir::toNativeSeparators(installer->GetAssignedDownloadLocation())));
        } else if (installMode == InstallMode::Update) {
            QStringList arguments = parser->GetUpdateModeForwardedParameters();
            if (!parser->IsSet(Names::Eula)) {
                arguments << QStringLiteral("--%1").arg(Names::Eula) << QStringLiteral("accept");
                Core::LogInfo(QStringLiteral("Fill update acceptance"));
            }
            Core::LogInfo(QStringLiteral("Installer: silent mode: Begin product update"));
            // A refused start (a bootstrapper that fails its checks, one that cannot be launched) is the
            // run's failure: the update was downloaded, but nothing updates the product.
            if (installer->StartProductUpdateInstallation(arguments, false) !=
                static_cast<int>(ExecutionStatus::Success)) {
                exitCode = 1;
            }
        }
        if (exitCode == 0 && installer->IsRestartRequired()) {
            // The run succeeded, but the machine is not in its final state until it restarts.
            const QString restart =
                UserVisibleStringsBase::Translate("[SilentMessageRestartCompletesInstallation]");
            Core::Utils::PrintToConsole(restart, false);
            Core::LogWarning(restart);
        }
    } else {
        exitCode = 1;
    }
    InterruptTestHook::Reach(QStringLiteral("told"));
    Q_EMIT InstallationCompleted();
}

void InstallExecutorSilent::ProductUpdatesChecked(ExecutionStatus status,
                                                  QMap<Index, DataModel::Display> updatesInfo)
{
    // An interrupted run has ended already: nothing more is started.
    if (interrupted) {
        return;
    }
    if (status != ExecutionStatus::Success) {
        PrintKey("[SilentMessageCheckUpdateFailed]");
        exitCode = 1;
        Q_EMIT InstallationCompleted();
        return;
    }
    // The active product is the one this run asked for: its id and language (its version is the one
    // installed, which the update replaces).
    for (auto it = updatesInfo.constBegin(); it != updatesInfo.constEnd(); ++it) {
        if (it.key().id == productId && (productLanguage.isEmpty() || it.key().language == productLanguage)) {
            PrintKey("[SilentMessageDownloadUpdate]");
            installer->StartProductUpdateDownload(it.key());
            return;
        }
    }
    exitCode = 2;
    Q_EMIT InstallationCompleted();
}

void InstallExecutorSilent::ConnectionError()
{
    if (rollingBack) {
        Core::LogInfo(QStringLiteral("Connection error during the rollback: the rollback goes on"));
        return;
    }
    PrintKey("[SilentMessageConnectionError]");
    RollBackAfterDownloadFailure();
}

void InstallExecutorSilent::PayloadDownloadFailed(QString url)
{
    if (rollingBack) {
        Core::LogInfo(
            QStringLiteral("Download of '%1' failed during the rollback: the rollback goes on").arg(url));
        return;
    }
    PrintKey("[CLIRetryDownloadConfirmationText]");
    Print(url);
    RollBackAfterDownloadFailure();
}

void InstallExecutorSilent::RollBackAfterDownloadFailure()
{
    // Nobody can answer a retry here: what was installed so far is rolled back, and the run ends with the
    // rollback's completion, not before it.
    rollingBack = true;
    exitCode = 1;
    installer->StartRollback();
}

void InstallExecutorSilent::FinalizeInstallation()
{
    Core::LogInfo(QStringLiteral("Finalize Installation"));
    if (exitCode == 1) {
        for (const QString& error : installer->GetUserInterfaceErrors()) {
            Print(error);
        }
        Print(installer->GetErrorSupportText(true));
    } else {
        const QString logFile = Core::Log::GetLogFilePath(false);
        const QString folder =
            logFile.isEmpty() ? QString() : QDir::toNativeSeparators(QFileInfo(logFile).absolutePath());
        if (!folder.isEmpty()) {
            Print(QStringLiteral("Log files: %1").arg(folder));
        }
    }
    finalizing = true;
    if (!statisticsStarted) {
        Core::LogInfo(QStringLiteral("No statistics were sent by this run: nothing to wait for"));
        QCoreApplication::quit();
        return;
    }
    if (statisticsFinished.load()) {
        QCoreApplication::quit();
    }
    QTimer::singleShot(statisticsWait, this, [] {
        Core::LogInfo(QStringLiteral("Statistics wait timeout expired"));
        QCoreApplication::quit();
    });
}

} // namespace BramoInstaller::InstallClient
