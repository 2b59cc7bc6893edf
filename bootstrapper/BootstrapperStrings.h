#pragma once

namespace BramoInstaller::Bootstrapper {

/// The keys of the texts the bootstrapper itself shows; their wording lives in its translation file
/// (context "UserVisibleStrings"), next to the system's shared texts.
struct BootstrapperStrings
{
    static constexpr const char* const CliMessageCheckingRequirements = "[CliMessageCheckingRequirements]";
    static constexpr const char* const CliMessageStepSuccessful = "[CliMessageStepSuccessful]";
    static constexpr const char* const CliMessageWaitWhilePreparing = "[CliMessageWaitWhilePreparing]";
    static constexpr const char* const CliMessageInstallerWillLaunch = "[CliMessageInstallerWillLaunch]";
    static constexpr const char* const CliMessageStepFailed = "[CliMessageStepFailed]";
    static constexpr const char* const CliMessageRequirementsNotMet = "[CliMessageRequirementsNotMet]";
    static constexpr const char* const CliMessageConnectionError = "[CliMessageConnectionError]";
    static constexpr const char* const CliMessageUnableToSetUp = "[CliMessageUnableToSetUp]";
    static constexpr const char* const CliMessageManifestError = "[CliMessageManifestError]";
    static constexpr const char* const IncorrectOptionsMessage = "[IncorrectOptionsMessage|Value[%1]]";
    static constexpr const char* const GuiMessageNoScreen = "[GuiMessageNoScreen]";
    static constexpr const char* const GuiMessageDefaultTaskbarName = "[GuiMessageDefaultTaskbarName]";
    // The window's texts.
    static constexpr const char* const GuiMessageTitle = "[GuiMessageTitle]";
    static constexpr const char* const GuiMessageWelcomeMessage = "[GuiMessageWelcomeMessage]";
    static constexpr const char* const GuiMessageButtonContinue = "[GuiMessageButtonContinue]";
    static constexpr const char* const GuiMessageProxyError = "[GuiMessageProxyError]";
    static constexpr const char* const GuiMessageUseSystemProxy = "[GuiMessageUseSystemProxy]";
    static constexpr const char* const GuiMessageUseNoProxy = "[GuiMessageUseNoProxy]";
    static constexpr const char* const GuiMessageUseCustomProxy = "[GuiMessageUseCustomProxy]";
    static constexpr const char* const GuiMessageCustomProxyServer = "[GuiMessageCustomProxyServer]";
    static constexpr const char* const GuiMessageCustomProxyPort = "[GuiMessageCustomProxyPort]";
    static constexpr const char* const GuiMessageProxyRequiresAuthentication =
        "[GuiMessageProxyRequiresAuthentication]";
    static constexpr const char* const GuiMessageProxyLogin = "[GuiMessageProxyLogin]";
    static constexpr const char* const GuiMessageProxyPassword = "[GuiMessageProxyPassword]";
    static constexpr const char* const GuiMessageRequirementsNotMet = "[GuiMessageRequirementsNotMet]";
    static constexpr const char* const GuiMessageButtonRefresh = "[GuiMessageButtonRefresh]";
    static constexpr const char* const GuiMessageButtonCancel = "[GuiMessageButtonCancel]";
    static constexpr const char* const GuiMessageWaitWhilePreparing = "[GuiMessageWaitWhilePreparing]";
    static constexpr const char* const GuiMessageDownloading = "[GuiMessageDownloading]";
    static constexpr const char* const GuiMessageDownloaded = "[GuiMessageDownloaded]";
    static constexpr const char* const GuiMessagePreparing = "[GuiMessagePreparing]";
    static constexpr const char* const GuiMessageUnableToSetUp = "[GuiMessageUnableToSetUp]";
    static constexpr const char* const GuiMessageCloseAndRetry = "[GuiMessageCloseAndRetry]";
    // What failed, by the step that failed; %1 the unit's name.
    static constexpr const char* const GuiMessageFailedValidation = "[GuiMessageFailedValidation|Value[%1]]";
    static constexpr const char* const GuiMessageFailedDownload = "[GuiMessageFailedDownload|Value[%1]]";
    static constexpr const char* const GuiMessageFailedBackup = "[GuiMessageFailedBackup|Value[%1]]";
    static constexpr const char* const GuiMessageFailedRemove = "[GuiMessageFailedRemove|Value[%1]]";
    static constexpr const char* const GuiMessageFailedInstall = "[GuiMessageFailedInstall|Value[%1]]";
    static constexpr const char* const GuiMessageFailedPostInstallValidation =
        "[GuiMessageFailedPostInstallValidation|Value[%1]]";
    static constexpr const char* const GuiMessageFailedPreparePackage = "[GuiMessageFailedPreparePackage]";
    static constexpr const char* const GuiMessageFailedCleaning = "[GuiMessageFailedCleaning]";
    /// A step of another name; %1 the step's name.
    static constexpr const char* const GuiMessageFailedStep = "[GuiMessageFailedStep|Value[%1]]";
    static constexpr const char* const GuiMessageUnitInstaller = "[GuiMessageUnitInstaller]";
    static constexpr const char* const GuiMessageUnitMervik = "[GuiMessageUnitMervik]";
    static constexpr const char* const GuiMessageNeedHelp = "[GuiMessageNeedHelp]";
    static constexpr const char* const GuiMessageGetSupport = "[GuiMessageGetSupport]";
    static constexpr const char* const GuiMessageInclude = "[GuiMessageInclude]";
    static constexpr const char* const GuiMessageLogFile = "[GuiMessageLogFile]";
    static constexpr const char* const GuiMessageInYourSupportTicket = "[GuiMessageInYourSupportTicket]";
    // Where no program opens the log folder: its path is shown to copy.
    static constexpr const char* const GuiMessageLogFolderNotOpened = "[GuiMessageLogFolderNotOpened]";
    static constexpr const char* const GuiMessageButtonCopy = "[GuiMessageButtonCopy]";
    static constexpr const char* const GuiMessageButtonClose = "[GuiMessageButtonClose]";
    static constexpr const char* const GuiMessageConfirmCancel = "[GuiMessageConfirmCancel]";
    static constexpr const char* const GuiMessageButtonYes = "[GuiMessageButtonYes]";
    static constexpr const char* const GuiMessageButtonNo = "[GuiMessageButtonNo]";
    static constexpr const char* const GuiMessageConnectionError = "[GuiMessageConnectionError]";
    static constexpr const char* const GuiMessageButtonOk = "[GuiMessageButtonOk]";
    static constexpr const char* const GuiMessageManifestError = "[GuiMessageManifestError]";
    static constexpr const char* const GuiMessageBytes = "[GuiMessageBytes|Value[%1]]";
    static constexpr const char* const GuiMessagePercentage = "[GuiMessagePercentage|Value[%1]]";
};

} // namespace BramoInstaller::Bootstrapper
