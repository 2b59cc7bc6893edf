/*
 * Puts QmlLayer between its callers and the presenter: a call passes its arguments on unchanged in
 * nearly all cases, and a returned value comes straight back. The presenter pointer is the one
 * piece of state used here, and it is tested on each call because it may be null. Without a
 * presenter, a query answers with a neutral value (false, 0, or an empty string, list or URL) and
 * a command is dropped; it is neither queued nor replayed once a presenter exists. The two
 * component calls that take parent indices also translate them into component models first.
 */
#include "installer/frontend/DataPresenter.h"
#include "installer/frontend/QmlLayer.h"

// The facade's invokables: each one hands the call to the presenter.
namespace BramoInstaller::InstallClient::UI {

// With no presenter the answer is false, which a caller cannot tell from a real "not offline". The
// same holds for the other bool queries below, so a false from them is no proof that a presenter
// was asked.
bool QmlLayer::IsOfflineMode() const
{
    return presenter ? presenter->IsOfflineMode() : false;
}

// The product pointer goes on as it came, without a null test; only the presenter is checked here.
// The other methods that take a product or component model do the same.
bool QmlLayer::IsMostRecentlyInstalled(ProductUIModel* product) const
{
    return presenter ? presenter->IsMostRecentlyInstalled(product) : false;
}

bool QmlLayer::HasInfoLink(ProductUIModel* product) const
{
    return presenter ? presenter->HasInfoLink(product) : false;
}

// A default-constructed QUrl is empty and invalid, so a caller can test the result with isEmpty()
// and needs no separate check for a missing presenter.
QUrl QmlLayer::GetInfoLink(ProductUIModel* product) const
{
    return presenter ? presenter->GetInfoLink(product) : QUrl();
}

QUrl QmlLayer::GetLogLink(ProductUIModel* product) const
{
    return presenter ? presenter->GetLogLink(product) : QUrl();
}

bool QmlLayer::OpenExternalUrl(const QUrl& url) const
{
    return presenter ? presenter->OpenExternalUrl(url) : false;
}

// The caller names parents by position while the presenter works with models, so
// TopLevelComponentsAt turns the indices into components first. For indices {0, 2} the presenter
// receives what that lookup returns for positions 0 and 2. The lookup sits inside the null test,
// so it does not run without a presenter.
void QmlLayer::TryDeselectComponentByData(ComponentUIModel* component,
                                          const QList<int>& ignoredParentIndecies)
{
    if (presenter) {
        presenter->TryDeselectComponentByData(component, TopLevelComponentsAt(ignoredParentIndecies));
    }
}

// Unlike the call by data, the index is handed on untranslated and without a range check here; a
// negative or too large value reaches the presenter as it is.
void QmlLayer::TryDeselectComponentByIndexInProduct(int componentIndex)
{
    if (presenter) {
        presenter->TryDeselectComponentByIndexInProduct(componentIndex);
    }
}

// The list is passed by reference and its models are neither deleted nor kept by this method;
// ownership stays where it was.
void QmlLayer::DeselectComponents(const QList<ComponentUIModel*>& componentsToRemove)
{
    if (presenter) {
        presenter->DeselectComponents(componentsToRemove);
    }
}

// Counterpart of TryDeselectComponentByData with the same translation of indices to models. Here
// the listed parents are passed on to be selected too, whereas there they are passed on to be
// ignored, so the two lists must not be mixed up.
void QmlLayer::SelectComponentByData(ComponentUIModel* component, const QList<int>& parentsToAlsoSelect)
{
    if (presenter) {
        presenter->SelectComponentByData(component, TopLevelComponentsAt(parentsToAlsoSelect));
    }
}

void QmlLayer::SelectComponentByIndexInProduct(int componentIndex)
{
    if (presenter) {
        presenter->SelectComponentByIndexInProduct(componentIndex);
    }
}

bool QmlLayer::IsComponentSelected(ComponentUIModel* component) const
{
    return presenter ? presenter->IsComponentSelected(component) : false;
}

bool QmlLayer::IsIndexedComponentInstalled(int componentIndex) const
{
    return presenter ? presenter->IsIndexedComponentInstalled(componentIndex) : false;
}

bool QmlLayer::IsComponentInstalled(ComponentUIModel* componentData) const
{
    return presenter ? presenter->IsComponentInstalled(componentData) : false;
}

// Overloaded on index and model. In C++ a literal 0 picks this overload and nullptr picks the
// other one. With no presenter both answer false, so a component then reads as not disabled.
bool QmlLayer::IsComponentDisabled(int componentIndex) const
{
    return presenter ? presenter->IsComponentDisabled(componentIndex) : false;
}

bool QmlLayer::IsComponentDisabled(ComponentUIModel* component) const
{
    return presenter ? presenter->IsComponentDisabled(component) : false;
}

QString QmlLayer::GetComponentDisabledReasonBrief(ComponentUIModel* component) const
{
    return presenter ? presenter->GetComponentDisabledReasonBrief(component) : QString();
}

// Index form of the brief reason; it calls the presenter's overload for an index directly and does
// not look up the model first. An empty string is also the result when there is no presenter.
QString QmlLayer::GetComponentDisabledReasonBrief(int componentIndex) const
{
    return presenter ? presenter->GetComponentDisabledReasonBrief(componentIndex) : QString();
}

QString QmlLayer::GetComponentDisabledReasonFull(int componentIndex) const
{
    return presenter ? presenter->GetComponentDisabledReasonFull(componentIndex) : QString();
}

bool QmlLayer::HasVisibleComponents() const
{
    return presenter ? presenter->HasVisibleComponents() : false;
}

void QmlLayer::OpenInstallLocation(ProductUIModel* product) const
{
    if (presenter) {
        presenter->OpenInstallLocation(product);
    }
}

QString QmlLayer::GetInstallLocation(ProductUIModel* product) const
{
    return presenter ? presenter->GetInstallLocation(product) : QString();
}

QStringList QmlLayer::GetIDEIntegrationList() const
{
    return presenter ? presenter->GetIDEIntegrationList() : QStringList();
}

bool QmlLayer::IsIDEIntegrationAvailable() const
{
    return presenter ? presenter->IsIDEIntegrationAvailable() : false;
}

bool QmlLayer::IsUlvenorPageSkipped() const
{
    return presenter ? presenter->IsUlvenorPageSkipped() : false;
}

QStringList QmlLayer::GetCompleteVisualStudioVersions() const
{
    return presenter ? presenter->GetCompleteVisualStudioVersions() : QStringList();
}

QStringList QmlLayer::GetIncompleteVisualStudioVersions() const
{
    return presenter ? presenter->GetIncompleteVisualStudioVersions() : QStringList();
}

QStringList QmlLayer::GetMissingVisualStudioVersions() const
{
    return presenter ? presenter->GetMissingVisualStudioVersions() : QStringList();
}

// Returns one text rather than a list like its neighbours, so the fallback is an empty string and
// not an empty list.
QString QmlLayer::GetSupportedVisualStudioVersionsText() const
{
    return presenter ? presenter->GetSupportedVisualStudioVersionsText() : QString();
}

QStringList QmlLayer::GetCompleteVisualStudioBuildToolsVersions() const
{
    return presenter ? presenter->GetCompleteVisualStudioBuildToolsVersions() : QStringList();
}

QString QmlLayer::GetVisualStudioName(const QString& version) const
{
    return presenter ? presenter->GetVisualStudioName(version) : QString();
}

QString QmlLayer::GetVisualStudioBuildToolsName(const QString& version) const
{
    return presenter ? presenter->GetVisualStudioBuildToolsName(version) : QString();
}

bool QmlLayer::IsEmbeddedEclipseAvailable() const
{
    return presenter ? presenter->IsEmbeddedEclipseAvailable() : false;
}

bool QmlLayer::IsVisualStudioVersionSelected(const QString& version) const
{
    return presenter ? presenter->IsVisualStudioVersionSelected(version) : false;
}

bool QmlLayer::IsVisualStudioBuildToolsVersionSelected(const QString& version) const
{
    return presenter ? presenter->IsVisualStudioBuildToolsVersionSelected(version) : false;
}

// The presenter's method has no "Get" in its name, so a search for this name does not find it. The
// fallback is 0 and not a negative number, so a caller cannot use the sign to detect a missing
// presenter.
int QmlLayer::GetCurrentOperationIndex() const
{
    return presenter ? presenter->CurrentOperationIndex() : 0;
}

// Here the false fallback is the restrictive answer: without a presenter, installation is reported
// as not allowed.
bool QmlLayer::DoPrerequisitesAllowInstallation() const
{
    return presenter ? presenter->DoPrerequisitesAllowInstallation() : false;
}

// One of three entry points that differ in where the user comes from. Each has its own presenter
// method, and only the one for the welcome page carries the extra custom-install flag, so they
// cannot be swapped for one another.
void QmlLayer::ConfigurePageSequenceFromDashboard(Core::InstallMode mode)
{
    if (presenter) {
        presenter->ConfigurePageSequenceFromDashboard(mode);
    }
}

void QmlLayer::ConfigurePageSequenceFromStartup(Core::InstallMode mode)
{
    if (presenter) {
        presenter->ConfigurePageSequenceFromStartup(mode);
    }
}

void QmlLayer::ConfigurePageSequenceFromWelcome(Core::InstallMode mode, bool isCustomInstall)
{
    if (presenter) {
        presenter->ConfigurePageSequenceFromWelcome(mode, isCustomInstall);
    }
}

// Nothing is returned, so a caller does not learn from this call whether an action was started;
// without a presenter none is.
void QmlLayer::StartProductAction(ProductUIModel* product, Core::InstallMode mode)
{
    if (presenter) {
        presenter->StartProductAction(product, mode);
    }
}

QUrl QmlLayer::GetFileDialogDefaultFolder() const
{
    return presenter ? presenter->GetFileDialogDefaultFolder() : QUrl();
}

QUrl QmlLayer::GetUserHomeFolder() const
{
    return presenter ? presenter->GetUserHomeFolder() : QUrl();
}

QString QmlLayer::GetEULAText() const
{
    return presenter ? presenter->GetEULAText() : QString();
}

QString QmlLayer::GetUlvenorText() const
{
    return presenter ? presenter->GetUlvenorText() : QString();
}

void QmlLayer::DownloadProductUpdate(ProductUIModel* currentProduct)
{
    if (presenter) {
        presenter->DownloadProductUpdate(currentProduct);
    }
}

void QmlLayer::CancelDownloadProductUpdate()
{
    if (presenter) {
        presenter->CancelDownloadProductUpdate();
    }
}

// The && stops at a null presenter, which gives the same false as the conditional form used
// elsewhere. False therefore covers both a missing presenter and a refusal by the presenter
// itself.
bool QmlLayer::RestartWithUpdate()
{
    return presenter && presenter->RestartWithUpdate();
}

void QmlLayer::ResumeDownloadProductUpdate()
{
    if (presenter) {
        presenter->ResumeDownloadProductUpdate();
    }
}

void QmlLayer::ClearIDEErrors()
{
    if (presenter) {
        presenter->ClearIDEErrors();
    }
}

// The const promises only that this object's own members stay unchanged; it says nothing about
// effects reached through the presenter pointer.
void QmlLayer::CopyToClipboard(const QString& text) const
{
    if (presenter) {
        presenter->CopyToClipboard(text);
    }
}

// No copy of the mode is kept here, and this holds for the setters below too. A value set while
// there is no presenter is lost and has to be set again later.
void QmlLayer::SetCurrentMode(Core::InstallMode mode)
{
    if (presenter) {
        presenter->SetCurrentMode(mode);
    }
}

void QmlLayer::SetInstallationLocation(const QString& value)
{
    if (presenter) {
        presenter->SetInstallationLocation(value);
    }
}

void QmlLayer::SetDownloadLocation(const QString& value)
{
    if (presenter) {
        presenter->SetDownloadLocation(value);
    }
}

void QmlLayer::SetEclipsePath(const QString& value)
{
    if (presenter) {
        presenter->SetEclipsePath(value);
    }
}

void QmlLayer::SetXCodePath(const QString& value)
{
    if (presenter) {
        presenter->SetXCodePath(value);
    }
}

void QmlLayer::SetEclipseSource(DataModel::EclipseSource value)
{
    if (presenter) {
        presenter->SetEclipseSource(value);
    }
}

void QmlLayer::SetXCodeSource(DataModel::XCodeSource value)
{
    if (presenter) {
        presenter->SetXCodeSource(value);
    }
}

// Takes the wanted state explicitly instead of toggling, so the caller passes the new state, not a
// request to flip it. No signal is emitted in this method; anything that must refresh after the
// change depends on the presenter.
void QmlLayer::SetVisualStudioVersionSelected(const QString& version, bool selected)
{
    if (presenter) {
        presenter->SetVisualStudioVersionSelected(version, selected);
    }
}

void QmlLayer::SetVisualStudioBuildToolsVersionSelected(const QString& version, bool selected)
{
    if (presenter) {
        presenter->SetVisualStudioBuildToolsVersionSelected(version, selected);
    }
}

void QmlLayer::SetUlvenorConsentStatus(UlvenorConsentStatus status)
{
    if (presenter) {
        presenter->SetUlvenorConsentStatus(status);
    }
}

void QmlLayer::SetProxyMode(ProxyConfiguration mode)
{
    if (presenter) {
        presenter->SetProxyMode(mode);
    }
}

void QmlLayer::SetProxyFromUI()
{
    if (presenter) {
        presenter->SetProxyFromUI();
    }
}

// This and the three prerequisite checks that follow return nothing. Their outcome is not reported
// through the call, so a caller must not take the return as a pass.
void QmlLayer::RecheckPrerequisites()
{
    if (presenter) {
        presenter->RecheckPrerequisites();
    }
}

void QmlLayer::CheckPrerequisites()
{
    if (presenter) {
        presenter->CheckPrerequisites();
    }
}

void QmlLayer::CheckPrerequisitesAfterComponentSelection()
{
    if (presenter) {
        presenter->CheckPrerequisitesAfterComponentSelection();
    }
}

void QmlLayer::CheckPrerequisitesBeforeInstall()
{
    if (presenter) {
        presenter->CheckPrerequisitesBeforeInstall();
    }
}

void QmlLayer::StartInstallation()
{
    if (presenter) {
        presenter->StartInstallation();
    }
}

void QmlLayer::ResumeInstallation()
{
    if (presenter) {
        presenter->ResumeInstallation();
    }
}

void QmlLayer::StartRollback()
{
    if (presenter) {
        presenter->StartRollback();
    }
}

void QmlLayer::CheckInternetConnection()
{
    if (presenter) {
        presenter->CheckInternetConnection();
    }
}

void QmlLayer::RetryProductLoading()
{
    if (presenter) {
        presenter->RetryProductLoading();
    }
}

void QmlLayer::ReloadInstaller()
{
    if (presenter) {
        presenter->ReloadInstaller();
    }
}

void QmlLayer::ReportEULAShown()
{
    if (presenter) {
        presenter->ReportEULAShown();
    }
}

// Does not ask EulaSaveTargetExists itself. A caller that wants to confirm an overwrite has to ask
// before this call and then choose replaceExisting. False also covers the case of no presenter,
// where nothing is saved.
bool QmlLayer::SaveEulaAs(const QString& filePath, bool replaceExisting)
{
    return presenter ? presenter->SaveEulaAs(filePath, replaceExisting) : false;
}

bool QmlLayer::EulaSaveTargetExists(const QString& filePath) const
{
    return presenter ? presenter->EulaSaveTargetExists(filePath) : false;
}

QString QmlLayer::GetEulaDefaultSavePath() const
{
    return presenter ? presenter->GetEulaDefaultSavePath() : QString();
}

QString QmlLayer::GetEulaFileExtension() const
{
    return presenter ? presenter->GetEulaFileExtension() : QString();
}

QString QmlLayer::GetEulaFilename() const
{
    return presenter ? presenter->GetEulaFilename() : QString();
}

void QmlLayer::OnMainWindowClosing()
{
    if (presenter) {
        presenter->OnMainWindowClosing();
    }
}

void QmlLayer::OnComponentSelectionMade()
{
    if (presenter) {
        presenter->OnComponentSelectionMade();
    }
}

QStringList QmlLayer::GetUpgradedComponentVersions(ComponentUIModel* component) const
{
    return presenter ? presenter->GetUpgradedComponentVersions(component) : QStringList();
}

void QmlLayer::SetActionFromDashboard()
{
    if (presenter) {
        presenter->SetActionFromDashboard();
    }
}

bool QmlLayer::IsActionFromDashboard() const
{
    return presenter ? presenter->IsActionFromDashboard() : false;
}

bool QmlLayer::IsRestartRequired() const
{
    return presenter ? presenter->IsRestartRequired() : false;
}

QString QmlLayer::GetInstallerVersion() const
{
    return presenter ? presenter->GetInstallerVersion() : QString();
}

// The name starts in lower case, unlike the other methods here. QML looks up method names
// case-sensitively, so a rename must be carried into every caller.
void QmlLayer::updatePreventDowngradeStates()
{
    if (presenter) {
        presenter->updatePreventDowngradeStates();
    }
}

} // namespace BramoInstaller::InstallClient::UI
