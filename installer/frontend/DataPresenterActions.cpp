// The data presenter's answers to the wizard's properties and its user actions.
#include "installer/frontend/DataPresenter.h"

#include "core/exception/Exceptions.h"
#include "core/log/Log.h"
#include "core/statistics/StatisticsFields.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/utils/FormatSize.h"
#include "core/utils/Process.h"
#include "installer/engine/IInstaller.h"
#include "installer/models/ComponentUIModel.h"
#include "installer/models/ProductUIModel.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <functional>

namespace BramoInstaller::InstallClient::UI {

namespace {

QString LocalPath(const QString& value)
{
    const QUrl url(value);
    return QDir::toNativeSeparators(url.isLocalFile() ? url.toLocalFile() : value);
}

QString VersionRangesList(const QList<Core::VersionRange>& ranges)
{
    QString items;
    for (const Core::VersionRange& range : ranges) {
        items += QStringLiteral("<li>%1</li>").arg(range.ToHumanReadableString().toHtmlEscaped());
    }
    return QStringLiteral("<ul>%1</ul>").arg(items);
}

void LogLink(const char* format, const QUrl& url)
{
    Core::Log::Instance().WriteFormatted(Core::LogLevel::Info, false, QString::fromLatin1(format),
                                         url.toString());
}

bool IsUsable(const QUrl& url)
{
    return url.isValid() && !url.isEmpty();
}

QStringList VersionTexts(const QList<Core::Version>& versions)
{
    QStringList texts;
    for (const Core::Version& version : versions) {
        texts << version.ToString();
    }
    return texts;
}

QString LocalSavePath(const QString& filePath)
{
    return QUrl(filePath).isLocalFile() ? QUrl(filePath).toLocalFile() : filePath;
}

} // namespace

// Flags.

void DataPresenter::SetEulaAccepted(bool accepted)
{
    eulaAccepted = accepted;
    Q_EMIT eulaAcceptedChanged();
}

void DataPresenter::SetIsRecommendedInstallation(bool recommended)
{
    recommendedInstallation = recommended;
    Q_EMIT isRecommendedInstallationChanged();
}

void DataPresenter::SetRecommendedQuietly(bool recommended)
{
    if (recommendedInstallation != recommended) {
        SetIsRecommendedInstallation(recommended);
    }
}

void DataPresenter::SetOpenGetStartedGuide(bool open)
{
    openGetStartedGuide = open;
    Q_EMIT openGetStartedGuideChanged();
}

void DataPresenter::SetInstallActionInProgress(bool inProgress)
{
    if (installActionInProgress != inProgress) {
        installActionInProgress = inProgress;
        Q_EMIT installActionInProgressChanged();
    }
}

void DataPresenter::SetRollbackAvailable(bool available)
{
    if (rollbackAvailable != available) {
        rollbackAvailable = available;
        Q_EMIT rollbackAvailableChanged();
    }
}

// Locations.

QString DataPresenter::InstallationLocation() const
{
    try {
        return QDir::toNativeSeparators(installer->GetInstallationLocation());
    } catch (const Core::InvalidOperationException& e) {
        Core::LogWarning(
            QStringLiteral("GetInstallationLocation from installer engine has thrown an exception: %1")
                .arg(e.GetMessage()));
        return QString();
    }
}

void DataPresenter::SetInstallationLocation(const QString& value)
{
    const QString path = LocalPath(value);
    // A typed relative folder would be taken from wherever the installer happened to be started.
    if (QDir::isRelativePath(path)) {
        Core::LogUserError(
            QStringLiteral("Cannot change installation directory to '%1', because the path is relative.")
                .arg(path));
        Q_EMIT installationLocationProcessed(SetLocationStatus::FailedNoDirectory,
                                             installer->GetInstallationLocation(), path, QString());
        return;
    }
    installer->SetInstallationLocation(path);
}

QString DataPresenter::DownloadLocation() const
{
    return QDir::toNativeSeparators(installer->GetDefaultDownloadLocation());
}

void DataPresenter::SetDownloadLocation(const QString& value)
{
    const QString path = LocalPath(value);
    if (QDir::isRelativePath(path)) {
        Core::LogUserError(
            QStringLiteral("Cannot change download directory to '%1', because the path is relative.")
                .arg(path));
        Q_EMIT downloadLocationProcessed(SetLocationStatus::FailedNoDirectory, path);
        return;
    }
    installer->SetDownloadLocation(path);
}

QUrl DataPresenter::GetFileDialogDefaultFolder() const
{
    const Core::InstallMode mode = installer->GetInstallMode();
    if (mode == Core::InstallMode::None) {
        Core::LogWarning(QStringLiteral("Cannot get install location - current install mode is None!"));
        return QUrl();
    }
    QString path = mode == Core::InstallMode::Download ? DownloadLocation() : InstallationLocation();
    while (!path.isEmpty() && !QFileInfo::exists(path)) {
        const QString parent = QFileInfo(path).dir().absolutePath();
        if (parent == path) {
            break;
        }
        path = parent;
    }
    return !path.isEmpty() && QFileInfo::exists(path) ? QUrl::fromLocalFile(path) : QUrl();
}

QUrl DataPresenter::GetUserHomeFolder() const
{
    return QUrl::fromLocalFile(QDir::homePath());
}

bool DataPresenter::InstallDirLocked() const
{
    // Read by every footer, also while the product the window started with could not be loaded yet.
    try {
        return installer->IsInstallationDirectoryLocked();
    } catch (const Core::InvalidOperationException& e) {
        Core::LogWarning(
            QStringLiteral("IsInstallationDirectoryLocked from installer engine has thrown an exception: %1")
                .arg(e.GetMessage()));
        return false;
    }
}

// Sizes, texts and links.

QString DataPresenter::InstallationSize() const
{
    return Core::Utils::FormatSize(installer->GetInstallationSize());
}

QString DataPresenter::DownloadTotalSize() const
{
    return Core::Utils::FormatSize(installer->GetDownloadSize());
}

bool DataPresenter::ZeroDownloadTotalSize() const
{
    return installer->GetDownloadSize() == 0;
}

QUrl DataPresenter::InstallationGuideLink() const
{
    return installer->GetInstallationGuideUrl();
}

QUrl DataPresenter::GeneralDeveloperForumPage() const
{
    return installer->GetSupportUrl();
}

QUrl DataPresenter::FAQsLink() const
{
    return installer->GetSupportUrl();
}

QString DataPresenter::CurrentInstanceId() const
{
    const Core::Utils::InstallerInstance* instance = installer->GetCurrentInstance();
    return instance ? instance->GetId() : QString();
}

QStringList DataPresenter::GetUserErrors() const
{
    return installer->GetUserInterfaceErrors();
}

bool DataPresenter::IsRestartRequired() const
{
    return installer->IsRestartRequired();
}

QString DataPresenter::GetErrorSupportText() const
{
    return installer->GetErrorSupportText(false);
}

QString DataPresenter::GetInstallerVersion() const
{
    const Core::Version version = installer->GetInstallerVersion();
    const QString text = version == Core::Version() ? QString() : version.ToString();
    Core::Log::Instance().WriteFormatted(Core::LogLevel::Info, false,
                                         QStringLiteral("Retrieved installer version {}"), text);
    return text;
}

bool DataPresenter::EULAProvided() const
{
    return installer->HasActiveProduct() && QFileInfo::exists(installer->GetLicenseFilePath());
}

QString DataPresenter::GetEULAText() const
{
    if (!installer->HasActiveProduct()) {
        return QString();
    }
    try {
        return installer->GetEULAText();
    } catch (const Core::InvalidOperationException& e) {
        Core::LogWarning(QStringLiteral("GetEULAText from installer engine has thrown an exception: %1")
                             .arg(e.GetMessage()));
        return QString();
    }
}

QString DataPresenter::GetUlvenorText() const
{
    return installer->GetUlvenorConsentHtmlText();
}

bool DataPresenter::SaveEulaAs(const QString& filePath, bool replaceExisting) const
{
    return installer->SaveEula(LocalSavePath(filePath), replaceExisting);
}

bool DataPresenter::EulaSaveTargetExists(const QString& filePath) const
{
    const QFileInfo target(LocalSavePath(filePath));
    return target.exists() || target.isSymLink();
}

QString DataPresenter::GetEulaDefaultSavePath() const
{
    return QDir::toNativeSeparators(
        QDir(QDir::homePath()).filePath(QFileInfo(installer->GetLicenseFilePath()).fileName()));
}

QString DataPresenter::GetEulaFileExtension() const
{
    return QFileInfo(installer->GetLicenseFilePath()).suffix();
}

QString DataPresenter::GetEulaFilename() const
{
    return installer->GetLicenseFilePath();
}

void DataPresenter::ReportEULAShown() const
{
    Core::Stat::RegField({QStringLiteral("eulaShown"), QStringLiteral("1")});
}

void DataPresenter::CopyToClipboard(const QString& text) const
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QClipboard* clipboard = QGuiApplication::clipboard()) {
            clipboard->setText(text);
        }
    }
}

// Consent.

UlvenorConsentStatus DataPresenter::GetUlvenorConsentStatus() const
{
    return installer->GetUlvenorConsentStatus();
}

void DataPresenter::SetUlvenorConsentStatus(UlvenorConsentStatus status)
{
    installer->SetUlvenorConsentStatus(status);
}

bool DataPresenter::IsUlvenorPageSkipped() const
{
    return installer->IsDefaultUlvenorConsentOnBramoNetwork();
}

// Modes and page sequences.

Core::InstallMode DataPresenter::CurrentMode() const
{
    return installer->GetInstallMode();
}

void DataPresenter::SetCurrentMode(Core::InstallMode mode)
{
    installer->SetMode(mode);
}

PageState DataPresenter::IdePageState() const
{
    if (installer->GetInstallMode() == Core::InstallMode::Update) {
        return PageState::None;
    }
    QStringList names = GetIDEIntegrationList();
    const QStringList all = names;
    const auto take = [&names](const QString& name) {
        return names.removeAll(name) > 0 ? PageState::Normal : PageState::None;
    };
    const PageState visualStudio = take(installer->GetIDEName(DataModel::IDEType::VisualStudio));
    const PageState buildTools = take(installer->GetIDEName(DataModel::IDEType::VisualStudioBuildTools));
    PageState eclipse = PageState::None;
    if (installer->IsEclipseIntegrationAvailable()) {
        eclipse = take(installer->GetIDEName(DataModel::IDEType::Eclipse));
    }
    const PageState others = names.isEmpty() ? PageState::None : PageState::Normal;
    Core::LogInfo(
        QStringLiteral("IDEs supported by package components: [%5]. Considering IDEs on the machine, should "
                       "be shown: VisualStudio=%1, VisualStudioBuildTools=%2, Eclipse=%3, Others=%4")
            .arg(static_cast<int>(visualStudio))
            .arg(static_cast<int>(buildTools))
            .arg(static_cast<int>(eclipse))
            .arg(static_cast<int>(others))
            .arg(all.join(QLatin1Char(','))));
    return std::max({visualStudio, buildTools, eclipse, others});
}

PageState DataPresenter::ConsentPageState() const
{
    return installer->IsDefaultUlvenorConsentOnBramoNetwork() ? PageState::None : PageState::Normal;
}

void DataPresenter::LogPageSequence() const
{
    QStringList pages;
    for (int row = 0; row < stepsModel.rowCount(); ++row) {
        pages << QString::number(static_cast<int>(stepsModel.GetPage(row)));
    }
    Core::Log::Instance().WriteFormatted(Core::LogLevel::Info, false,
                                         QStringLiteral("Generated page sequence: {}"),
                                         QStringLiteral("[%1]").arg(pages.join(QLatin1Char(','))));
}

void DataPresenter::ConfigurePageSequenceFromDashboard(Core::InstallMode mode)
{
    SetRecommendedQuietly(false);
    BuildPageSequence([this, mode] { stepsModel.ConfigurePageSequenceFromDashboard(mode, IdePageState()); });
}

void DataPresenter::ConfigurePageSequenceFromStartup(Core::InstallMode mode)
{
    BuildPageSequence([this, mode] { stepsModel.ConfigurePageSequenceFromStartup(mode, IdePageState()); });
}

void DataPresenter::ConfigurePageSequenceFromWelcome(Core::InstallMode mode, bool isCustomInstall)
{
    SetRecommendedQuietly(!isCustomInstall);
    BuildPageSequence([this, mode, isCustomInstall] {
        stepsModel.ConfigurePageSequenceFromWelcome(mode, isCustomInstall, IdePageState(),
                                                    ConsentPageState());
    });
}

void DataPresenter::BuildPageSequence(const std::function<void()>& configure)
{
    // A start point that cannot serve the mode has logged why and left the pages as they were; the wizard
    // carries on with those.
    try {
        configure();
    } catch (const Core::CoreException&) {
        return;
    }
    LogPageSequence();
}

void DataPresenter::SetActionFromDashboard()
{
    actionFromDashboard = true;
    installer->ResetActiveProduct();
}

// Components.

bool DataPresenter::ValidComponentsSelection() const
{
    if (topLevelComponents.rowCount() == 0) {
        return true;
    }
    for (int row = 0; row < topLevelComponents.rowCount(); ++row) {
        if (topLevelComponents.GetData(row, ComponentsModel::IsSelectedRole).toBool()) {
            return true;
        }
    }
    // With every optional component unticked the product still brings what it requires: what the page
    // shows as the size to install or download is what would be installed.
    const Core::InstallMode mode = installer->GetInstallMode();
    return (mode == Core::InstallMode::Install && installer->GetInstallationSize() > 0) ||
           (mode == Core::InstallMode::Download && installer->GetDownloadSize() > 0);
}

bool DataPresenter::HasVisibleComponents() const
{
    return topLevelComponents.rowCount() > 0;
}

QList<Index> DataPresenter::ParentIndexes(const QList<ComponentUIModel*>& parents,
                                          const QString& componentName,
                                          const QAbstractItemModel& lookIn) const
{
    QList<Index> indexes;
    for (ComponentUIModel* parent : parents) {
        bool found = false;
        for (int row = 0; parent && row < lookIn.rowCount() && !found; ++row) {
            const auto* candidate =
                lookIn.index(row, 0).data(ComponentsModel::ComponentRole).value<ComponentUIModel*>();
            found = candidate && *candidate == *parent;
        }
        if (found) {
            indexes << parent->GetIndex();
        } else {
            Core::LogError(QStringLiteral("Cannot find parent for component %1 in model").arg(componentName));
        }
    }
    return indexes;
}

void DataPresenter::SelectComponentByData(ComponentUIModel* component,
                                          const QList<ComponentUIModel*>& parentsToAlsoSelect)
{
    if (!component) {
        Core::LogError(QStringLiteral("Empty component model referred to in GUI"));
        return;
    }
    installer->SelectComponent(component->GetIndex(),
                               ParentIndexes(parentsToAlsoSelect, component->GetName(), componentsModel));
}

void DataPresenter::SelectComponentByIndexInProduct(int componentIndex)
{
    ComponentUIModel* component = topLevelComponents.GetComponent(componentIndex);
    if (!component) {
        Core::LogErrorFormatted(QStringLiteral("Empty component model referred to by index {} in GUI"),
                                componentIndex);
        return;
    }
    installer->SelectComponent(component->GetIndex(), {});
}

void DataPresenter::TryDeselectComponentByData(ComponentUIModel* component,
                                               const QList<ComponentUIModel*>& ignoredParents)
{
    if (!component) {
        Core::LogError(QStringLiteral("Empty component model referred to in GUI"));
        return;
    }
    installer->TryToDeselectComponent(
        component->GetIndex(), ParentIndexes(ignoredParents, component->GetName(), topLevelComponents));
}

void DataPresenter::TryDeselectComponentByIndexInProduct(int componentIndex)
{
    ComponentUIModel* component = topLevelComponents.GetComponent(componentIndex);
    if (!component) {
        Core::LogErrorFormatted(QStringLiteral("Empty component model referred to by index {} in GUI"),
                                componentIndex);
        return;
    }
    installer->TryToDeselectComponent(component->GetIndex(), {});
}

void DataPresenter::DeselectComponents(const QList<ComponentUIModel*>& componentsToRemove)
{
    for (ComponentUIModel* component : componentsToRemove) {
        if (!component) {
            Core::LogError(QStringLiteral("Empty component model referred to from GUI"));
            continue;
        }
        installer->DeselectComponent(component->GetIndex());
    }
}

bool DataPresenter::IsComponentSelected(ComponentUIModel* component) const
{
    const int row = componentsModel.IndexOf(component);
    return row >= 0 && componentsModel.index(row).data(ComponentsModel::IsSelectedRole).toBool();
}

bool DataPresenter::IsComponentInstalled(ComponentUIModel* component) const
{
    if (!component) {
        Core::LogWarning(QStringLiteral("Requesting Installed status for null component data!"));
        return false;
    }
    const int row = componentsModel.IndexOf(component);
    return row >= 0 && componentsModel.index(row).data(ComponentsModel::IsInstalledRole).toBool();
}

bool DataPresenter::IsIndexedComponentInstalled(int componentIndex) const
{
    return topLevelComponents.GetData(componentIndex, ComponentsModel::IsInstalledRole).toBool();
}

bool DataPresenter::IsComponentDisabled(int componentIndex) const
{
    return topLevelComponents.GetData(componentIndex, ComponentsModel::IsDisabledRole).toBool();
}

bool DataPresenter::IsComponentDisabled(ComponentUIModel* component) const
{
    const int row = componentsModel.IndexOf(component);
    return row >= 0 && componentsModel.index(row).data(ComponentsModel::IsDisabledRole).toBool();
}

QString DataPresenter::GetComponentDisabledReasonBrief(ComponentUIModel* component) const
{
    return component ? installer->GetComponentDisabledReason(component) : QString();
}

QString DataPresenter::GetComponentDisabledReasonBrief(int componentIndex) const
{
    return GetComponentDisabledReasonBrief(topLevelComponents.GetComponent(componentIndex));
}

QString DataPresenter::GetComponentDisabledReasonFull(int componentIndex) const
{
    ComponentUIModel* component = topLevelComponents.GetComponent(componentIndex);
    return component ? installer->GetComponentDisabledDetails(component) : QString();
}

QStringList DataPresenter::GetUpgradedComponentVersions(ComponentUIModel* component) const
{
    if (!component) {
        Core::LogWarning(QStringLiteral("Getting upgraded versions for empty component"));
        return {};
    }
    try {
        return installer->GetComponentUpgradedVersions(component->GetIndex());
    } catch (const Core::InvalidOperationException& e) {
        Core::LogErrorFormatted(QStringLiteral("Cannot get component's upgraded versions from installer: {}"),
                                e.GetMessage());
        return {};
    }
}

void DataPresenter::OnComponentSelectionMade()
{
    const bool noResults = checklist.GetCritical().isEmpty() && checklist.GetWarnings().isEmpty();
    if (GetIDEIntegrationList().isEmpty()) {
        disconnect(ideUpdateConnection);
        Q_EMIT checkIdeFinished(noResults);
        return;
    }
    disconnect(ideUpdateConnection);
    ideUpdateConnection =
        connect(installer, &IInstaller::ideIntegrationUpdated, this, &DataPresenter::onIdeIntegrationUpdated);
    installer->UpdateIDEIntegrationAfterComponentSelection();
}

// IDE integration.

QStringList DataPresenter::GetIDEIntegrationList() const
{
    QStringList names;
    for (DataModel::IDEType type : installer->GetIDEsToIntegrate()) {
        names << installer->GetIDEName(type);
    }
    return names;
}

bool DataPresenter::IsIDEIntegrationAvailable() const
{
    return IdePageState() != PageState::None;
}

bool DataPresenter::IsEmbeddedEclipseAvailable() const
{
    return installer->IsEmbeddedEclipseAvailable();
}

bool DataPresenter::EclipseSupport() const
{
    return !installer->GetEclipseVersionRanges().isEmpty() && installer->IsEclipseIntegrationAvailable();
}

bool DataPresenter::XCodeSupport() const
{
    return !installer->GetXcodeVersionRanges().isEmpty();
}

QString DataPresenter::SupportedEclipseVersions() const
{
    return VersionRangesList(installer->GetEclipseVersionRanges());
}

QString DataPresenter::SupportedXcodeVersions() const
{
    return VersionRangesList(installer->GetXcodeVersionRanges());
}

QString DataPresenter::EclipsePath() const
{
    return installer->GetEclipsePath(true);
}

void DataPresenter::SetEclipsePath(const QString& value)
{
    clearEclipsePathError();
    QString path = QUrl(value).toLocalFile();
    if (path.isEmpty()) {
        path = QDir::toNativeSeparators(value);
    }
    Core::LogInfo(QStringLiteral("Setting Eclipse path '%1' from UI").arg(path));
    installer->SetEclipsePath(path);
}

QString DataPresenter::XCodePath() const
{
    return installer->GetXcodePath();
}

void DataPresenter::SetXCodePath(const QString& value)
{
    clearXcodePathError();
    const QString path = QUrl(value).toLocalFile();
    Core::LogInfo(QStringLiteral("Setting Xcode path '%1' from GUI").arg(path));
    installer->SetXcodePath(path);
}

DataModel::EclipseSource DataPresenter::EclipseSource() const
{
    return installer->GetEclipseSource();
}

void DataPresenter::SetEclipseSource(DataModel::EclipseSource source)
{
    installer->SetEclipseSource(source);
}

DataModel::XCodeSource DataPresenter::XCodeSource() const
{
    return installer->GetXcodeSource();
}

void DataPresenter::SetXCodeSource(DataModel::XCodeSource source)
{
    installer->SetXcodeSource(source);
}

bool DataPresenter::ValidIDESelection() const
{
    if (EclipseSupport() && EclipseSource() == DataModel::EclipseSource::Custom && EclipsePath().isEmpty()) {
        return false;
    }
    if (XCodeSupport() && XCodeSource() == DataModel::XCodeSource::Custom) {
        return !XCodePath().isEmpty();
    }
    return true;
}

void DataPresenter::ClearIDEErrors()
{
    clearEclipsePathError();
    clearXcodePathError();
}

QStringList DataPresenter::GetCompleteVisualStudioVersions() const
{
    return VersionTexts(installer->GetVisualStudioVersions());
}

QStringList DataPresenter::GetIncompleteVisualStudioVersions() const
{
    return VersionTexts(installer->GetIncompleteVisualStudioVersions());
}

QStringList DataPresenter::GetMissingVisualStudioVersions() const
{
    return VersionTexts(installer->GetMissingVisualStudioVersions());
}

QStringList DataPresenter::GetCompleteVisualStudioBuildToolsVersions() const
{
    return VersionTexts(installer->GetVisualStudioBuildToolsVersions());
}

QString DataPresenter::GetSupportedVisualStudioVersionsText() const
{
    QStringList versions = GetMissingVisualStudioVersions() + GetCompleteVisualStudioVersions() +
                           GetIncompleteVisualStudioVersions();
    if (versions.isEmpty()) {
        return QString();
    }
    versions.sort();
    QString text = versions.join(QStringLiteral(", "));
    const qsizetype lastComma = text.lastIndexOf(QLatin1Char(','));
    if (lastComma >= 0) {
        text.replace(lastComma, 1,
                     QLatin1Char(' ') + Core::UserVisibleStringsBase::Translate(
                                            Core::UserVisibleStringsBase::ConjunctionOr));
    }
    return QStringLiteral(" %1").arg(text);
}

QString DataPresenter::GetVisualStudioName(const QString& version) const
{
    return installer->GetVisualStudioName(version);
}

QString DataPresenter::GetVisualStudioBuildToolsName(const QString& version) const
{
    return installer->GetVisualStudioBuildToolsName(version);
}

bool DataPresenter::IsVisualStudioVersionSelected(const QString& version) const
{
    return installer->IsVisualStudioVersionSelected(Core::Version(version));
}

bool DataPresenter::IsVisualStudioBuildToolsVersionSelected(const QString& version) const
{
    return installer->IsVisualStudioBuildToolsVersionSelected(Core::Version(version));
}

void DataPresenter::SetVisualStudioVersionSelected(const QString& version, bool selected)
{
    installer->SetVisualStudioVersionSelected(Core::Version(version), selected);
}

void DataPresenter::SetVisualStudioBuildToolsVersionSelected(const QString& version, bool selected)
{
    installer->SetVisualStudioBuildToolsVersionSelected(Core::Version(version), selected);
}

// Products.

bool DataPresenter::IsMostRecentlyInstalled(ProductUIModel* product) const
{
    if (!product) {
        Core::LogError(QStringLiteral("Checking for most recently installed for null product"));
        return false;
    }
    return product->GetIndex() == mostRecentlyInstalled;
}

bool DataPresenter::HasInfoLink(ProductUIModel* product) const
{
    if (!product) {
        return false;
    }
    Core::Log::Instance().WriteFormatted(Core::LogLevel::Info, false,
                                         QStringLiteral("Checking Get Started availability for '{}'"),
                                         product->GetName());
    const QUrl remote = product->GetRemoteLinkById(QStringLiteral("gettingstarted"));
    const QUrl local = product->GetLocalGetStartedLink();
    if (IsUsable(remote)) {
        LogLink("Remote link '{}' is valid. Get Started is available.", remote);
        return true;
    }
    LogLink("Remote link '{}' is not valid.", remote);
    if (IsUsable(local)) {
        LogLink("Local link '{}' is valid. Get Started is available.", local);
        return true;
    }
    LogLink("Local link '{}' is NOT valid. Get Started is NOT available.", local);
    return false;
}

QUrl DataPresenter::GetInfoLink(ProductUIModel* product) const
{
    if (!product) {
        return QUrl();
    }
    Core::Log::Instance().WriteFormatted(
        Core::LogLevel::Info, false, QStringLiteral("Getting Get Started link for '{}'"), product->GetName());
    const QUrl remote = product->GetRemoteLinkById(QStringLiteral("gettingstarted"));
    const QUrl local = product->GetLocalGetStartedLink();
    const bool remoteValid = IsUsable(remote);
    if (remoteValid) {
        LogLink("Remote link '{}' is valid. Trying to establish the connection.", remote);
        if (installer->CheckUrlAvailability(remote.toString(), 1000)) {
            LogLink("Connection to '{}' is established. Returning the remote link", remote);
            return remote;
        }
        LogLink("Connection to '{}' cannot be established.", remote);
    }
    if (IsUsable(local)) {
        LogLink("Local link '{}' is valid. Returning the local link.", local);
        return local;
    }
    LogLink("Local link '{}' is NOT valid.", local);
    if (remoteValid) {
        LogLink("Remote link '{}' is valid. Returning the remote link.", remote);
        return remote;
    }
    LogLink("Remote link '{}' is NOT valid. Returning empty link.", remote);
    return QUrl();
}

QUrl DataPresenter::GetLogLink(ProductUIModel* product) const
{
    // A run that failed before any product was loaded still has its own log to show.
    QString log = product ? installer->GetProductUserLogFile(product->GetIndex()) : QString();
    if (log.isEmpty()) {
        log = Core::Log::GetLogFilePath(false);
    }
    // The folder, not the file: it holds the logs of the package manager's runs as well.
    return log.isEmpty() ? QUrl() : QUrl::fromLocalFile(QFileInfo(log).absolutePath());
}

bool DataPresenter::OpenExternalUrl(const QUrl& url) const
{
    Core::Log::Instance().WriteFormatted(
        Core::LogLevel::Info, false, QStringLiteral("Installer is run as {}"),
        Core::Utils::IsUserAdmin() ? QStringLiteral("admin") : QStringLiteral("Non-admin"));
    const bool opened = Core::Utils::OpenUrl(url);
    Core::Log::Instance().WriteFormatted(
        Core::LogLevel::Info, false, QStringLiteral("Opening url '{}' returned {}"), url.toString(), opened);
    return opened;
}

void DataPresenter::OpenInstallLocation(ProductUIModel* product) const
{
    Core::Utils::OpenUrl(QUrl::fromLocalFile(installer->GetProductInstallDir(product)));
}

QString DataPresenter::GetInstallLocation(ProductUIModel* product) const
{
    return product ? QDir::toNativeSeparators(installer->GetProductInstallDir(product)) : QString();
}

void DataPresenter::StartProductAction(ProductUIModel* product, Core::InstallMode mode)
{
    installer->StopProductUpdateCheck();
    installer->SetActiveProductByModel(product, mode);
    if (product) {
        installer->LoadProductUnifiedPackages();
    }
}

bool DataPresenter::GetProductUpdatesCheckInProgress() const
{
    return installer->IsCheckForProductUpdateInProgress();
}

void DataPresenter::SetProductUpdatesCheckInProgress(bool inProgress)
{
    if (inProgress) {
        installer->StartProductUpdateCheck();
    } else {
        installer->StopProductUpdateCheck();
    }
    // The dashboard binds its update indicator to the property; without this it would show only once
    // the check has ended.
    Q_EMIT productUpdatesCheckStatusChanged();
}

void DataPresenter::DownloadProductUpdate(ProductUIModel* product)
{
    installer->SetActiveProductByModel(product, Core::InstallMode::Update);
    ConfigurePageSequenceFromDashboard(Core::InstallMode::Update);
    Q_EMIT canStartInstallation();
}

void DataPresenter::CancelDownloadProductUpdate()
{
    installer->StopProductUpdateDownload();
}

bool DataPresenter::RestartWithUpdate()
{
    if (installer->StartProductUpdateInstallation(updateForwardedParameters, false) ==
        static_cast<int>(ExecutionStatus::Success)) {
        return true;
    }
    // Nothing was started: the wizard stays open and shows the failure rather than quitting.
    Q_EMIT installActionCompleted(currentProduct.get(), Core::InstallMode::Update, ExecutionStatus::Fail);
    return false;
}

void DataPresenter::ResumeDownloadProductUpdate()
{
    installer->ResumeProductUpdateDownloadRequest();
}

// The run.

void DataPresenter::StartInstallation()
{
    if (!currentProduct) {
        Core::LogError(
            QStringLiteral("No active product while installing the product or downloading an update"));
        return;
    }
    UpdateRunProgress([](RunProgress& run) { run.Reset(); });
    if (installer->GetInstallMode() == Core::InstallMode::Update) {
        installer->StartProductUpdateDownload(currentProduct->GetIndex());
    } else {
        runStarted = true;
        installer->StartInstallation();
    }
}

void DataPresenter::ResumeInstallation()
{
    if (!currentProduct) {
        Core::LogError(
            QStringLiteral("No active product while installing the product or downloading an update"));
        return;
    }
    if (installer->GetInstallMode() == Core::InstallMode::Update) {
        installer->ResumeProductUpdateDownloadRequest();
    } else {
        installer->ResumeInstallation();
    }
}

void DataPresenter::StartRollback()
{
    installer->StartRollback();
}

void DataPresenter::CheckInternetConnection()
{
    Q_EMIT costlyActionStarted();
    installer->CheckInternetConnection(QString());
}

void DataPresenter::RetryProductLoading()
{
    Q_EMIT costlyActionStarted();
    reloadingStartProduct = true;
    installer->LoadProductUnifiedPackages();
}

void DataPresenter::ReloadInstaller()
{
    SetRollbackAvailable(true);
    // The next run's page starts clean, also before that run is started.
    UpdateRunProgress([](RunProgress& run) { run.Reset(); });
    installer->ReloadPackages();
}

void DataPresenter::OnMainWindowClosing()
{
    installer->StopProductUpdateCheck();
    if (!statisticsSent) {
        installer->SendStatistics(ExecutionStatus::Cancel);
    }
}

void DataPresenter::updatePreventDowngradeStates()
{
    installer->UpdatePreventDowngradeStates(false);
}

} // namespace BramoInstaller::InstallClient::UI
