<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>UserVisibleStrings</name>
    <message>
        <source>[CliMessageCheckingRequirements]</source>
        <translation>Checking the system requirements...</translation>
    </message>
    <message>
        <source>[CliMessageStepSuccessful]</source>
        <translation>Done.</translation>
    </message>
    <message>
        <source>[CliMessageWaitWhilePreparing]</source>
        <translation>Please wait while the installer is being prepared...</translation>
    </message>
    <message>
        <source>[CliMessageInstallerWillLaunch]</source>
        <translation>The installer will start now.</translation>
    </message>
    <message>
        <source>[CliMessageStepFailed]</source>
        <translation>Failed.</translation>
    </message>
    <message>
        <source>[CliMessageRequirementsNotMet]</source>
        <translation>This computer does not meet the requirements of the installer:</translation>
    </message>
    <message>
        <source>[CliMessageConnectionError]</source>
        <translation>The installer files cannot be downloaded: there is no connection to the server.</translation>
    </message>
    <message>
        <source>[CliMessageUnableToSetUp]</source>
        <translation>The installer could not be set up. For help, visit:</translation>
    </message>
    <message>
        <source>[CliMessageManifestError]</source>
        <translation>The setup data of the bootstrapper is missing or damaged. Download the bootstrapper again.</translation>
    </message>
    <message>
        <source>[IncorrectOptionsMessage|Value[%1]]</source>
        <translation>Unknown command-line options: %1</translation>
    </message>
    <message>
        <source>[GuiMessageNoScreen]</source>
        <translation>No display is available. Run the bootstrapper with --silent or --cli.</translation>
    </message>
    <message>
        <source>[GuiMessageDefaultTaskbarName]</source>
        <translation>Bramo Setup</translation>
    </message>
    <message>
        <source>[GuiMessageTitle]</source>
        <translation>Software Installer</translation>
    </message>
    <message>
        <source>[GuiMessageWelcomeMessage]</source>
        <translation>Welcome! The installer will check your computer and prepare the setup files.</translation>
    </message>
    <message>
        <source>[GuiMessageButtonContinue]</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>[GuiMessageProxyError]</source>
        <translation>The server cannot be reached. Check your network or choose a proxy:</translation>
    </message>
    <message>
        <source>[GuiMessageUseSystemProxy]</source>
        <translation>Use the system proxy settings</translation>
    </message>
    <message>
        <source>[GuiMessageUseNoProxy]</source>
        <translation>Connect directly, without a proxy</translation>
    </message>
    <message>
        <source>[GuiMessageUseCustomProxy]</source>
        <translation>Use this proxy:</translation>
    </message>
    <message>
        <source>[GuiMessageCustomProxyServer]</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>[GuiMessageCustomProxyPort]</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>[GuiMessageProxyRequiresAuthentication]</source>
        <translation>The proxy requires a login</translation>
    </message>
    <message>
        <source>[GuiMessageProxyLogin]</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>[GuiMessageProxyPassword]</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>[GuiMessageRequirementsNotMet]</source>
        <translation>Your computer does not meet the requirements:</translation>
    </message>
    <message>
        <source>[GuiMessageButtonRefresh]</source>
        <translation>Check again</translation>
    </message>
    <message>
        <source>[GuiMessageButtonCancel]</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>[GuiMessageWaitWhilePreparing]</source>
        <translation>Please wait while the installer is being prepared.</translation>
    </message>
    <message>
        <source>[GuiMessageDownloading]</source>
        <translation>Downloading</translation>
    </message>
    <message>
        <source>[GuiMessageDownloaded]</source>
        <translation>Downloaded</translation>
    </message>
    <message>
        <source>[GuiMessagePreparing]</source>
        <translation>Preparing</translation>
    </message>
    <message>
        <source>[GuiMessageBytes|Value[%1]]</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <source>[GuiMessagePercentage|Value[%1]]</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>[GuiMessageUnableToSetUp]</source>
        <translation>The installer could not be set up.</translation>
    </message>
    <message>
        <source>[PreRequisiteNotSupportedOSTitle]</source>
        <translation>Unsupported operating system</translation>
    </message>
    <message>
        <source>[PreRequisiteNotSupportedOSDescription]</source>
        <translation>This product does not support your operating system, [OperatingSystemFriendlyName] (version [OperatingSystemVersion]).</translation>
    </message>
    <message>
        <source>[PreRequisiteNotSupportedOSDescriptionSilent]</source>
        <translation>This product does not support your operating system, [OperatingSystemFriendlyName] (version [OperatingSystemVersion]). The installation stops.</translation>
    </message>
    <message>
        <source>[PreRequisiteNotTestedOSTitle]</source>
        <translation>Untested operating system</translation>
    </message>
    <message>
        <source>[PreRequisiteNotTestedOSDescription]</source>
        <translation>This product has not been tested on your operating system, [OperatingSystemFriendlyName] (version [OperatingSystemVersion]). You may continue at your own risk.</translation>
    </message>
    <message>
        <source>[PreRequisiteNotTestedOSDescriptionSilent]</source>
        <translation>This product has not been tested on your operating system, [OperatingSystemFriendlyName] (version [OperatingSystemVersion]). The installation continues.</translation>
    </message>
    <message>
        <source>[GuiMessageCloseAndRetry]</source>
        <translation>Close this window and try again.</translation>
    </message>
    <message>
        <source>[GuiMessageFailedValidation|Value[%1]]</source>
        <translation>Checking the installed files of %1 failed.</translation>
    </message>
    <message>
        <source>[GuiMessageFailedDownload|Value[%1]]</source>
        <translation>Downloading %1 failed.</translation>
    </message>
    <message>
        <source>[GuiMessageFailedBackup|Value[%1]]</source>
        <translation>Setting aside the installed files of %1 failed.</translation>
    </message>
    <message>
        <source>[GuiMessageFailedRemove|Value[%1]]</source>
        <translation>Removing the earlier %1 failed.</translation>
    </message>
    <message>
        <source>[GuiMessageFailedInstall|Value[%1]]</source>
        <translation>Installing %1 failed.</translation>
    </message>
    <message>
        <source>[GuiMessageFailedPostInstallValidation|Value[%1]]</source>
        <translation>Checking the newly installed files of %1 failed.</translation>
    </message>
    <message>
        <source>[GuiMessageFailedPreparePackage]</source>
        <translation>Preparing the product&apos;s package failed.</translation>
    </message>
    <message>
        <source>[GuiMessageFailedCleaning]</source>
        <translation>Cleaning up after the setup failed.</translation>
    </message>
    <message>
        <source>[GuiMessageFailedStep|Value[%1]]</source>
        <translation>The setup step %1 failed.</translation>
    </message>
    <message>
        <source>[GuiMessageUnitInstaller]</source>
        <translation>the installer</translation>
    </message>
    <message>
        <source>[GuiMessageUnitMervik]</source>
        <translation>the package manager Mervik</translation>
    </message>
    <message>
        <source>[GuiMessageNeedHelp]</source>
        <translation>Need help?</translation>
    </message>
    <message>
        <source>[GuiMessageGetSupport]</source>
        <translation>Contact support</translation>
    </message>
    <message>
        <source>[GuiMessageInclude]</source>
        <translation>Include the</translation>
    </message>
    <message>
        <source>[GuiMessageLogFile]</source>
        <translation>log files</translation>
    </message>
    <message>
        <source>[GuiMessageInYourSupportTicket]</source>
        <translation>in your support request.</translation>
    </message>
    <message>
        <source>[GuiMessageLogFolderNotOpened]</source>
        <translation>The log folder could not be opened. The log files are in this folder:</translation>
    </message>
    <message>
        <source>[GuiMessageButtonCopy]</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>[GuiMessageButtonClose]</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>[GuiMessageConfirmCancel]</source>
        <translation>Do you want to cancel the setup?</translation>
    </message>
    <message>
        <source>[GuiMessageButtonYes]</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>[GuiMessageButtonNo]</source>
        <translation>No</translation>
    </message>
    <message>
        <source>[GuiMessageConnectionError]</source>
        <translation>There is no connection to the server. Check the proxy settings and try again.</translation>
    </message>
    <message>
        <source>[GuiMessageButtonOk]</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>[GuiMessageManifestError]</source>
        <translation>The setup data is missing or damaged. Download the installer again.</translation>
    </message>
</context>
</TS>
