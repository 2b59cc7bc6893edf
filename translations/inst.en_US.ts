<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>UserVisibleStrings</name>
    <message>
        <source>[ApplicationErrorPackageConsistency]</source>
        <translation>The installation package is damaged or incomplete. Download it again and retry.</translation>
    </message>
    <message>
        <source>[FixedPrereqErrorBriefProcessRunning|ProcessName[%1]]</source>
        <translation>%1 is running</translation>
    </message>
    <message>
        <source>[FixedPrereqErrorDescrProcessRunning|ProcessName[%1]]</source>
        <translation>Close %1 before you continue.</translation>
    </message>
    <message>
        <source>[FixedPrereqErrorBriefNoPermission]</source>
        <translation>Missing permissions</translation>
    </message>
    <message>
        <source>[FixedPrereqErrorDescrNoPermission|DirectoryName[%1]]</source>
        <translation>You are not allowed to write to the folder %1. Choose another folder or ask your administrator for access.</translation>
    </message>
    <message>
        <source>[FixedPrereqErrorBriefNoAdminRights]</source>
        <translation>Administrator rights required</translation>
    </message>
    <message>
        <source>[FixedPrereqErrorDescrNoAdminRights]</source>
        <translation>This operation needs administrator rights. Run the installer as an administrator.</translation>
    </message>
    <message>
        <source>[FixedPrereqWarningBriefInstallerLocation]</source>
        <translation>Installer location</translation>
    </message>
    <message>
        <source>[FixedPrereqWarningDescrUserInstallerLocation]</source>
        <translation>The installer runs from a location other than the one recorded for your user account.</translation>
    </message>
    <message>
        <source>[FixedPrereqWarningDescrAdminInstallerLocation]</source>
        <translation>The installer runs from a location other than the one recorded for all users.</translation>
    </message>
    <message>
        <source>[FixedPrereqErrorBriefOtherInstallActive]</source>
        <translation>Another installation is in progress</translation>
    </message>
    <message>
        <source>[FixedPrereqErrorDescrOtherInstallActive]</source>
        <translation>Another installation is in progress. Wait until it has finished, then try again.</translation>
    </message>
    <message>
        <source>[FixedPrereqErrorBriefOtherBramoInstallActive]</source>
        <translation>Another Bramo installation is in progress</translation>
    </message>
    <message>
        <source>[FixedPrereqErrorDescrOtherBramoInstallActive]</source>
        <translation>Another Bramo installer is running. Wait until it has finished, then try again.</translation>
    </message>
    <message>
        <source>[FixedPrereqErrorBriefFailedCheckEnoughSpace]</source>
        <translation>Disk space could not be checked</translation>
    </message>
    <message>
        <source>[FixedPrereqErrorBriefNotEnoughSpace]</source>
        <translation>Not enough disk space</translation>
    </message>
    <message>
        <source>[FixedPrereqErrorDescrNotEnoughSpace|Drive[%1]|Available[%2]|Required[%3]]</source>
        <translation>There is not enough space on %1: %2 available, %3 required.</translation>
    </message>
    <message>
        <source>[FixedPrereqErrorDescrNotEnoughSpaceQuota|Drive[%1]|Required[%2]]</source>
        <translation>Your disk quota on %1 is too small: %2 required.</translation>
    </message>
    <message>
        <source>[FixedPrereqErrorDescrFailedCheckEnoughSpace|Reason[%1]|Required[%2]]</source>
        <translation>The free disk space could not be determined (%1). %2 is required.</translation>
    </message>
    <message>
        <source>[FixedPrereqErrorBriefTempFolder]</source>
        <translation>Temporary folder not usable</translation>
    </message>
    <message>
        <source>[FixedPrereqErrorDescrTempFolder]</source>
        <translation>The temporary folder cannot be written to. Check its permissions and free space.</translation>
    </message>
    <message>
        <source>[FixedPrereqErrorBriefInstanceMsi]</source>
        <translation>Windows Installer is busy</translation>
    </message>
    <message>
        <source>[FixedPrereqErrorDescrInstanceMsi]</source>
        <translation>Another Windows Installer operation is in progress. Wait until it has finished, then try again.</translation>
    </message>
    <message>
        <source>[FixedPrereqErrorBriefUnsupportedFileSystems|FileSystem[%1]]</source>
        <translation>Unsupported file system %1</translation>
    </message>
    <message>
        <source>[FixedPrereqErrorDescrUnsupportedFileSystems|FileSystem[%1]]</source>
        <translation>The destination is on a %1 file system, which is not supported. Choose a folder on another drive.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextSectionUsage|ApplicationName[%1]]</source>
        <translation>Usage: %1 [options]</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextSectionOptions|OptionsListing[%1]]</source>
        <translation>Options:
%1</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextSectionAdditionalParameters|ShortProperty[%1]|LongProperty[%2]]</source>
        <translation>Additional parameters are given as %1 or %2.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextSectionIDEParametersHeader]</source>
        <translation>IDE integration parameters:</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextSectionIDEParametersEclipse]</source>
        <translation>Eclipse: the folder of the Eclipse installation to integrate with.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextSectionIDEParametersXcode]</source>
        <translation>Xcode: the path of the Xcode application to integrate with.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextSectionIDEParametersVisualStudio]</source>
        <translation>Visual Studio: the versions of Visual Studio to integrate with.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamAdditional]</source>
        <translation>Sets an additional installation parameter.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamCLI]</source>
        <translation>Runs in the command line without a user interface.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamHelp]</source>
        <translation>Shows this help.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamLogDir]</source>
        <translation>Writes log files to the given folder.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamConfig]</source>
        <translation>Reads the installation settings from the given configuration file.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamSilent]</source>
        <translation>Installs silently, without questions.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamInstallDir]</source>
        <translation>Installs into the given folder.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamDownloadDir]</source>
        <translation>Stores downloaded files in the given folder.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamProductId]</source>
        <translation>Selects the product by its id.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamProductVersion]</source>
        <translation>Selects the product version.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamProductLanguage]</source>
        <translation>Selects the product language.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamProxy]</source>
        <translation>Uses the given proxy server for downloads.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamPackagePath]</source>
        <translation>Installs from the given package path.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamEula]</source>
        <translation>Accepts or declines the end-user license agreement.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamInstallAction]</source>
        <translation>Selects the action: install, modify, repair, update or remove.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamDownloadCache]</source>
        <translation>Uses the given folder as the download cache.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamComponents]</source>
        <translation>Selects the components to install.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamBramoUlvenorConsent]</source>
        <translation>Agrees or declines to send anonymous usage data.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamShowBramoUlvenorConsent]</source>
        <translation>Shows the current choice on anonymous usage data.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamIgnoreErrors]</source>
        <translation>Continues after errors.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamContinueWithOptionalError]</source>
        <translation>Continues when an optional component fails.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamListInstances]</source>
        <translation>Lists the installed instances.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamListProducts]</source>
        <translation>Lists the available products.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamListComponents]</source>
        <translation>Lists the components of the selected product.</translation>
    </message>
    <message>
        <source>[CommandLineErrorParamLogDirNoDirectory|Path[%1]]</source>
        <translation>The log folder %1 does not exist.</translation>
    </message>
    <message>
        <source>[CommandLineErrorParamLogDirPermissions|Path[%1]]</source>
        <translation>The log folder %1 cannot be written to.</translation>
    </message>
    <message>
        <source>[CommandLineErrorStepParsing]</source>
        <translation>The command line could not be read.</translation>
    </message>
    <message>
        <source>[CommandLineErrorStepValidationParameterMissed|Name[%1]]</source>
        <translation>The parameter %1 is required.</translation>
    </message>
    <message>
        <source>[CommandLineErrorStepValidationParameterInvalidValueGeneral|Name[%1]]</source>
        <translation>The parameter %1 has an invalid value.</translation>
    </message>
    <message>
        <source>[CommandLineErrorStepValidationParameterInvalidValueSpecific|Name[%1]|Value[%2]]</source>
        <translation>The parameter %1 has the invalid value %2.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamAction]</source>
        <translation>Selects the package-manager action.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamForce]</source>
        <translation>Carries out the action even when checks fail.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamSession]</source>
        <translation>Joins the given session.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamComponentManifest]</source>
        <translation>Reads the component from the given manifest.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamComponentId]</source>
        <translation>Selects the component by its id.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamComponentVer]</source>
        <translation>Selects the component version.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamComponentLang]</source>
        <translation>Selects the component language.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamProductVer]</source>
        <translation>Selects the product version.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamProductLang]</source>
        <translation>Selects the product language.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamPackageId]</source>
        <translation>Selects the package by its id.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamPackageVer]</source>
        <translation>Selects the package version.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamPackageCache]</source>
        <translation>Uses the given folder as the package cache.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamInstallDirId]</source>
        <translation>Selects the installation folder by its id.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamInstallerId]</source>
        <translation>Selects the installer by its id.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamInstallerCache]</source>
        <translation>Uses the given folder as the installer cache.</translation>
    </message>
    <message>
        <source>[CommandLineHelpTextParamInstance]</source>
        <translation>Selects the installed instance.</translation>
    </message>
    <message>
        <source>[PreRequisiteSupportedHostArchitectureTitle]</source>
        <translation>Unsupported processor architecture</translation>
    </message>
    <message>
        <source>[PreRequisiteSupportedHostArchitectureDescription]</source>
        <translation>This product cannot be installed on this processor architecture.</translation>
    </message>
    <message>
        <source>[PreRequisiteVisualStudioRunningTitle|Version[%1]]</source>
        <translation>Visual Studio %1 is running</translation>
    </message>
    <message>
        <source>[PreRequisiteVisualStudioRunningDescriptionInstallation|Version[%1]]</source>
        <translation>Close Visual Studio %1 to continue the installation.</translation>
    </message>
    <message>
        <source>[PreRequisiteVisualStudioRunningDescriptionModification|Version[%1]]</source>
        <translation>Close Visual Studio %1 to continue the modification.</translation>
    </message>
    <message>
        <source>[PreRequisiteVisualStudioRunningDescriptionRepair|Version[%1]]</source>
        <translation>Close Visual Studio %1 to continue the repair.</translation>
    </message>
    <message>
        <source>[PreRequisiteVisualStudioRunningDescriptionRemove|Version[%1]]</source>
        <translation>Close Visual Studio %1 to continue the removal.</translation>
    </message>
    <message>
        <source>[PreRequisiteVisualStudioRunningDescriptionInstallationUnderAnotherUser]</source>
        <translation>Visual Studio is running under another user account. Ask that user to close it to continue the installation.</translation>
    </message>
    <message>
        <source>[PreRequisiteVisualStudioRunningDescriptionModificationUnderAnotherUser]</source>
        <translation>Visual Studio is running under another user account. Ask that user to close it to continue the modification.</translation>
    </message>
    <message>
        <source>[PreRequisiteVisualStudioRunningDescriptionRepairUnderAnotherUser]</source>
        <translation>Visual Studio is running under another user account. Ask that user to close it to continue the repair.</translation>
    </message>
    <message>
        <source>[PreRequisiteVisualStudioRunningDescriptionRemoveUnderAnotherUser]</source>
        <translation>Visual Studio is running under another user account. Ask that user to close it to continue the removal.</translation>
    </message>
    <message>
        <source>[PreRequisiteVisualStudioRunningDescriptionInstallationSilent|Version[%1]]</source>
        <translation>Visual Studio %1 is running. Close it and run the installation again.</translation>
    </message>
    <message>
        <source>[PreRequisiteVisualStudioRunningDescriptionModificationSilent|Version[%1]]</source>
        <translation>Visual Studio %1 is running. Close it and run the modification again.</translation>
    </message>
    <message>
        <source>[PreRequisiteVisualStudioRunningDescriptionRepairSilent|Version[%1]]</source>
        <translation>Visual Studio %1 is running. Close it and run the repair again.</translation>
    </message>
    <message>
        <source>[PreRequisiteVisualStudioRunningDescriptionRemoveSilent|Version[%1]]</source>
        <translation>Visual Studio %1 is running. Close it and run the removal again.</translation>
    </message>
    <message>
        <source>[PreRequisiteVisualStudioRunningDescriptionInstallationSilentUnderAnotherUser]</source>
        <translation>Visual Studio is running under another user account. Close it and run the installation again.</translation>
    </message>
    <message>
        <source>[PreRequisiteVisualStudioRunningDescriptionModificationSilentUnderAnotherUser]</source>
        <translation>Visual Studio is running under another user account. Close it and run the modification again.</translation>
    </message>
    <message>
        <source>[PreRequisiteVisualStudioRunningDescriptionRepairSilentUnderAnotherUser]</source>
        <translation>Visual Studio is running under another user account. Close it and run the repair again.</translation>
    </message>
    <message>
        <source>[PreRequisiteVisualStudioRunningDescriptionRemoveSilentUnderAnotherUser]</source>
        <translation>Visual Studio is running under another user account. Close it and run the removal again.</translation>
    </message>
    <message>
        <source>[PreRequisiteNotSupportedOSTitle]</source>
        <translation>Unsupported operating system</translation>
    </message>
    <message>
        <source>[PreRequisiteNotSupportedOSDescription]</source>
        <translation>This product does not support your operating system.</translation>
    </message>
    <message>
        <source>[PreRequisiteNotSupportedOSDescriptionSilent]</source>
        <translation>This product does not support your operating system. The installation stops.</translation>
    </message>
    <message>
        <source>[PreRequisiteNotTestedOSTitle]</source>
        <translation>Untested operating system</translation>
    </message>
    <message>
        <source>[PreRequisiteNotTestedOSDescription]</source>
        <translation>This product has not been tested on your operating system. You may continue at your own risk.</translation>
    </message>
    <message>
        <source>[PreRequisiteNotTestedOSDescriptionSilent]</source>
        <translation>This product has not been tested on your operating system. The installation continues.</translation>
    </message>
    <message>
        <source>[PreRequisiteBlockingProcessTitle]</source>
        <translation>A program blocks the installation</translation>
    </message>
    <message>
        <source>[PreRequisiteBlockingProcessDescription|Name[%1]]</source>
        <translation>Close %1 to continue.</translation>
    </message>
    <message>
        <source>[PreRequisiteBlockingProcessDescriptionSilent|Name[%1]]</source>
        <translation>%1 is running. Close it and run the installation again.</translation>
    </message>
    <message>
        <source>[PreRequisiteCheckNotPerformedTitle|Check[%1]]</source>
        <translation>The check "%1" could not be performed</translation>
    </message>
    <message>
        <source>[PreRequisiteCheckNotPerformedDescription|Reason[%1]]</source>
        <translation>The check could not be performed: %1</translation>
    </message>
    <message>
        <source>[SilentErrorDescriptionEULANotAccepted]</source>
        <translation>The end-user license agreement has not been accepted.</translation>
    </message>
    <message>
        <source>[SilentErrorDescriptionProductIDIsNotSet]</source>
        <translation>No product id is given.</translation>
    </message>
    <message>
        <source>[SilentErrorDescriptionAdminRights]</source>
        <translation>Administrator rights are required.</translation>
    </message>
    <message>
        <source>[SilentErrorDescriptionConfigurationManifests]</source>
        <translation>The configuration manifests could not be read.</translation>
    </message>
    <message>
        <source>[SilentErrorDescriptionActiveProductAlreadyInstalled|ProductId[%1]]</source>
        <translation>The product %1 is already installed.</translation>
    </message>
    <message>
        <source>[SilentErrorDescriptionActiveProductIsNotInstalledModify|ProductId[%1]]</source>
        <translation>The product %1 is not installed, so it cannot be modified.</translation>
    </message>
    <message>
        <source>[SilentErrorDescriptionActiveProductIsNotInstalledRepair|ProductId[%1]]</source>
        <translation>The product %1 is not installed, so it cannot be repaired.</translation>
    </message>
    <message>
        <source>[SilentErrorDescriptionActiveProductIsNotInstalledRemove|ProductId[%1]]</source>
        <translation>The product %1 is not installed, so it cannot be removed.</translation>
    </message>
    <message>
        <source>[SilentErrorDescriptionActiveProductIsNotInstalledUpdate|ProductId[%1]]</source>
        <translation>The product %1 is not installed, so it cannot be updated.</translation>
    </message>
    <message>
        <source>[SilentErrorDescriptionActiveProductIsNotFound|ProductId[%1]]</source>
        <translation>The product %1 was not found.</translation>
    </message>
    <message>
        <source>[SilentErrorDescriptionActiveProductRequestedActionIsNotSupported|ProductId[%1]]</source>
        <translation>The requested action is not supported for the product %1.</translation>
    </message>
    <message>
        <source>[IDENameEclipse]</source>
        <translation>Eclipse</translation>
    </message>
    <message>
        <source>[IDENameXcode]</source>
        <translation>Xcode</translation>
    </message>
    <message>
        <source>[ConjunctionOr]</source>
        <translation>or</translation>
    </message>
    <message>
        <source>[IDENameVisualStudio]</source>
        <translation>Visual Studio</translation>
    </message>
    <message>
        <source>[IDENameVisualStudioVersion|Version[%1]]</source>
        <translation>Visual Studio %1</translation>
    </message>
    <message>
        <source>[IDENameVisualStudioBuildTools]</source>
        <translation>Visual Studio Build Tools</translation>
    </message>
    <message>
        <source>[IDENameVisualStudioBuildToolsVersion|Version[%1]]</source>
        <translation>Visual Studio Build Tools %1</translation>
    </message>
    <message>
        <source>[EclipseErrorPathNotFound|Path[%1]]</source>
        <translation>The Eclipse folder %1 was not found.</translation>
    </message>
    <message>
        <source>[EclipseErrorPathNotExecutable|Path[%1]]</source>
        <translation>The Eclipse launcher in %1 cannot be run.</translation>
    </message>
    <message>
        <source>[EclipseErrorPathNotEclipseFile|Path[%1]]</source>
        <translation>%1 is not an Eclipse launcher.</translation>
    </message>
    <message>
        <source>[XcodeErrorNoApplicationContents|Path[%1]]</source>
        <translation>The application %1 has no Contents folder.</translation>
    </message>
    <message>
        <source>[XcodeErrorNotReadApplicationContents|Path[%1]]</source>
        <translation>The Contents folder of %1 cannot be read.</translation>
    </message>
    <message>
        <source>[XcodeErrorNoApplicationPlist|Path[%1]]</source>
        <translation>The application %1 has no Info.plist file.</translation>
    </message>
    <message>
        <source>[XcodeErrorNotReadApplicationPlist|Path[%1]]</source>
        <translation>The Info.plist file of %1 cannot be read.</translation>
    </message>
    <message>
        <source>[XcodeErrorNotReadVersion|Path[%1]]</source>
        <translation>The version of %1 cannot be read.</translation>
    </message>
    <message>
        <source>[XcodeErrorNotSupportedVersion|Version[%1]]</source>
        <translation>Xcode %1 is not supported.</translation>
    </message>
    <message>
        <source>[SilentErrorDescriptionTempFolder]</source>
        <translation>The temporary folder cannot be written to.</translation>
    </message>
    <message>
        <source>[VersionRangeExactVersion|Version[%1]]</source>
        <translation>version %1</translation>
    </message>
    <message>
        <source>[VersionRangeMaximalVersionInclusive|MaximalVersion[%1]]</source>
        <translation>version %1 or earlier</translation>
    </message>
    <message>
        <source>[VersionRangeMaximalVersionExclusive|MaximalVersion[%1]]</source>
        <translation>any version earlier than %1</translation>
    </message>
    <message>
        <source>[VersionRangeMinimalVersionInclusive|MinimalVersion[%1]]</source>
        <translation>version %1 or later</translation>
    </message>
    <message>
        <source>[VersionRangeMinimalVersionExclusive|MinimalVersion[%1]]</source>
        <translation>any version later than %1</translation>
    </message>
    <message>
        <source>[VersionRangeExactRangeInclusive|MinimalVersion[%1]|MaximalVersion[%2]]</source>
        <translation>versions from %1 to %2</translation>
    </message>
    <message>
        <source>[VersionRangeExactRangeExclusive|MinimalVersion[%1]|MaximalVersion[%2]]</source>
        <translation>versions later than %1 and earlier than %2</translation>
    </message>
    <message>
        <source>[VersionRangeExactRangeMinimalVersionInclusiveMaximalVersionExclusive|MinimalVersion[%1]|MaximalVersion[%2]]</source>
        <translation>versions from %1 up to but not including %2</translation>
    </message>
    <message>
        <source>[VersionRangeExactRangeMinimalVersionExclusiveMaximalVersionInclusive|MinimalVersion[%1]|MaximalVersion[%2]]</source>
        <translation>versions later than %1 up to and including %2</translation>
    </message>
    <message>
        <source>[DisabledByPreventDowngradeTitle]</source>
        <translation>A newer version is installed</translation>
    </message>
    <message>
        <source>[DisabledByPreventDowngradeDescription|Version[%1]]</source>
        <translation>Version %1 or newer is already installed; an older version cannot replace it.</translation>
    </message>
    <message>
        <source>[MacOSAdministrativePrivilegesRequestHeader]</source>
        <translation>The installer needs administrator privileges.</translation>
    </message>
    <message>
        <source>[FinalizingInstallation]</source>
        <translation>Finalizing the installation...</translation>
    </message>
    <message>
        <source>[MiddleSecondLevelComponent|Component[%1]]</source>
        <translation>├ %1</translation>
    </message>
    <message>
        <source>[EndSecondLevelComponent|Component[%1]]</source>
        <translation>└ %1</translation>
    </message>
    <message>
        <source>[NotAllowedSymbolsMessageSpaces]</source>
        <translation>The path must not contain spaces.</translation>
    </message>
    <message>
        <source>[NotAllowedSymbolsMessageSymbols|Symbols[%1]]</source>
        <translation>The path must not contain these characters: %1</translation>
    </message>
    <message>
        <source>[NotAllowedSymbolsMessageHybrid|Symbols[%1]]</source>
        <translation>The path must not contain spaces or these characters: %1</translation>
    </message>
    <message>
        <source>[PrereqErrorNodeDisabledByDowngrade|Product[%1]|Version[%2]]</source>
        <translation>%1 %2 cannot be installed because a newer version is present.</translation>
    </message>
    <message>
        <source>[PrereqErrorDescrNodeDisabledByDowngrade]</source>
        <translation>Installing an older version over a newer one is not allowed.</translation>
    </message>
    <message>
        <source>[PreRequisiteNativeDependencyTitle]</source>
        <translation>System packages needed</translation>
    </message>
    <message>
        <source>[PreRequisiteNativeDependencyRequiredDescription|RequiredPackages[%1]]</source>
        <translation>These system packages are required: %1</translation>
    </message>
    <message>
        <source>[PreRequisiteNativeDependencyRecommendedDescription|RecommendedPackages[%1]]</source>
        <translation>These system packages are recommended: %1</translation>
    </message>
    <message>
        <source>[InstallationFailureText|CommonSupportPage[%1]|PrioritySupportPage[%2]|LogFolder[%3]]</source>
        <translation>The installation failed. See %1 or, with priority support, %2 for help. The log files are in %3.</translation>
    </message>
    <message>
        <source>[InstallationFailureTextSilent|CommonSupportPage[%1]|PrioritySupportPage[%2]|LogFolder[%3]]</source>
        <translation>The installation failed. Help: %1 (priority support: %2). Log files: %3</translation>
    </message>
    <message>
        <source>[RunningInGUIModeNotice]</source>
        <translation>The installer is running with its graphical interface.</translation>
    </message>
    <message>
        <source>[PrerequisiteEmptyDirTitle]</source>
        <translation>Folder is not empty</translation>
    </message>
    <message>
        <source>[PrerequisiteEmptyDirDescription|DirectoryName[%1]]</source>
        <translation>The folder %1 is not empty. Choose an empty folder.</translation>
    </message>
    <message>
        <source>[CLIRetryDownloadConfirmationText]</source>
        <translation>A file could not be downloaded. The installation is rolled back. The file:</translation>
    </message>
    <message>
        <source>[CLIListOfInstances]</source>
        <translation>Installer instances:</translation>
    </message>
    <message>
        <source>[CLIDefault]</source>
        <translation>default</translation>
    </message>
    <message>
        <source>[NoProductsInstalled]</source>
        <translation>No products are installed.</translation>
    </message>
    <message>
        <source>[SilentMessageFailLoadPackages]</source>
        <translation>No products could be loaded from the package.</translation>
    </message>
    <message>
        <source>[ListComponentsErrorDescriptionProductIsNotSet]</source>
        <translation>No installed product was found. Name the product with --product-id.</translation>
    </message>
    <message>
        <source>[ListComponentsErrorDescriptionProductIDIsNotSet]</source>
        <translation>Several products are installed. Name one with --product-id:</translation>
    </message>
    <message>
        <source>[ListComponentsErrorDescriptionProductVersionIsNotSet|Reason[%1]]</source>
        <translation>Several versions of %1 are installed. Name one with --product-ver:</translation>
    </message>
    <message>
        <source>[SilentMessageCheckUpdateFailed]</source>
        <translation>The check for product updates failed.</translation>
    </message>
    <message>
        <source>[SilentMessageCheckUpdateStarted]</source>
        <translation>Checking for product updates...</translation>
    </message>
    <message>
        <source>[SilentMessageCompletedWithCode|Reason[%1]]</source>
        <translation>The installer finished with code %1.</translation>
    </message>
    <message>
        <source>[SilentMessageConnectionError]</source>
        <translation>The connection to the download server was lost.</translation>
    </message>
    <message>
        <source>[SilentMessageDownloadCacheLocationChanged|Path[%1]]</source>
        <translation>The download cache is now %1.</translation>
    </message>
    <message>
        <source>[SilentMessageDownloadCacheLocationIsLocked|Path[%1]|LockedPath[%2]]</source>
        <translation>The download cache cannot be moved to %1: it is fixed at %2.</translation>
    </message>
    <message>
        <source>[SilentMessageDownloadUpdate]</source>
        <translation>Downloading the product update...</translation>
    </message>
    <message>
        <source>[SilentMessageFailAmbiguousVersions|Number[%1]]</source>
        <translation>%1 versions of the product are installed. Choose one with --product-ver:</translation>
    </message>
    <message>
        <source>[SilentMessageFailLoadPackage|Path[%1]]</source>
        <translation>The package %1 could not be loaded.</translation>
    </message>
    <message>
        <source>[SilentMessageFailPrerequisites]</source>
        <translation>The system requirements are not met.</translation>
    </message>
    <message>
        <source>[SilentMessageFailSelectComponentsList|Reason[%1]]</source>
        <translation>These components could not be selected: %1</translation>
    </message>
    <message>
        <source>[SilentMessageFailSelectComponents]</source>
        <translation>The components could not be selected.</translation>
    </message>
    <message>
        <source>[SilentMessageFailSetInstallationDirectoryInsufficientPermissions|Path[%1]]</source>
        <translation>You have no permission to install into %1.</translation>
    </message>
    <message>
        <source>[SilentMessageFailSetInstallationDirectoryInternalError|Path[%1]]</source>
        <translation>The installation folder %1 could not be set.</translation>
    </message>
    <message>
        <source>[SilentMessageFailSetInstallationDirectoryLockedGeneral|Path[%1]|LockedPath[%2]]</source>
        <translation>The installation folder cannot be changed to %1: it is fixed at %2.</translation>
    </message>
    <message>
        <source>[SilentMessageFailSetInstallationDirectoryLockedByProduct|Path[%1]|LockedPath[%2]|Product[%3]]</source>
        <translation>The installation folder cannot be changed to %1: %3 fixes it at %2.</translation>
    </message>
    <message>
        <source>[SilentMessageFailSetInstallationDirectoryNoDirectory|Path[%1]]</source>
        <translation>%1 is not a folder.</translation>
    </message>
    <message>
        <source>[SilentMessageFailSetInstallationDirectoryNotAllowedSymbolsInPath|Path[%1]|RestrictedSymbolsMessage[%2]]</source>
        <translation>The installation folder %1 contains characters that are not allowed. %2</translation>
    </message>
    <message>
        <source>[SilentMessageFailSetInstallationDirectoryOccupiedByInstance|Path[%1]]</source>
        <translation>The folder %1 is used by another installation.</translation>
    </message>
    <message>
        <source>[SilentMessageInstallUpdateSuccessfullyStarted]</source>
        <translation>The product update has started.</translation>
    </message>
    <message>
        <source>[SilentMessageInstallationSuccessfullyCompleted]</source>
        <translation>The installation completed successfully.</translation>
    </message>
    <message>
        <source>[SilentMessageInstalledLocation|Path[%1]]</source>
        <translation>The product is installed in %1.</translation>
    </message>
    <message>
        <source>[SilentMessageNoUpdatesFound]</source>
        <translation>No updates were found.</translation>
    </message>
    <message>
        <source>[SilentMessageStartInstallation]</source>
        <translation>Starting the installation...</translation>
    </message>
    <message>
        <source>[SilentMessageUninstallationSuccessfullyCompleted]</source>
        <translation>The product was removed successfully.</translation>
    </message>
</context>
</TS>
