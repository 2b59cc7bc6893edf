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
        <source>[FixedPrereqErrorDescrLockFileDiskFull|Path[%1]]</source>
        <translation>The lock file %1 cannot be written: there is no space left on its disk. Free some space, then try again.</translation>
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
        <translation>Windows Installer components cannot go into an installer instance</translation>
    </message>
    <message>
        <source>[FixedPrereqErrorDescrInstanceMsi]</source>
        <translation>The selection holds a Windows Installer package, which can be installed only once per machine. Install it without --instance, or leave the component out.</translation>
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
        <translation>Selects the action: install, modify, repair, remove, downloadonly or update.</translation>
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
        <translation>Prints the consent text on anonymous usage data.</translation>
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
        <source>[SilentErrorDescriptionProductVersionIsNotSet|ProductId[%1]]</source>
        <translation>Several versions of the product %1 are offered. Name one with --product-ver:</translation>
    </message>
    <message>
        <source>[SilentErrorDescriptionProductLanguageIsNotSet|ProductId[%1]]</source>
        <translation>The product %1 is offered in several languages. Name one with --product-lang:</translation>
    </message>
    <message>
        <source>[SilentErrorDescriptionInstanceIsUnknown|Instance[%1]]</source>
        <translation>The installer instance %1 is unknown: nothing was installed in it.</translation>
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
        <source>[SilentMessageFailLoadPackageNoDirectory|Path[%1]]</source>
        <translation>%1 is not a folder.</translation>
    </message>
    <message>
        <source>[SilentMessageFailLoadPackageNoManifest|Path[%1]]</source>
        <translation>No package manifest found in %1.</translation>
    </message>
    <message>
        <source>[SilentMessageFailLoadPackageSignature|Path[%1]]</source>
        <translation>Failed to validate signature of file %1.</translation>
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
        <source>[SilentMessageFailSetInstallationDirectoryOutsideSystemRoot|Path[%1]|SystemRoot[%2]]</source>
        <translation>Nothing can be installed into %1: it lies outside the system root %2.</translation>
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
        <source>[SilentMessageInstallDirNotEmpty|Path[%1]]</source>
        <translation>The folder %1 is not empty: the product is installed into it, beside what it holds.</translation>
    </message>
    <message>
        <source>[SilentMessageDownloadedLocation|Path[%1]]</source>
        <translation>The product is downloaded to %1.</translation>
    </message>
    <message>
        <source>[SilentMessageRestartCompletesInstallation]</source>
        <translation>A restart of the computer completes the installation.</translation>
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
<context>
    <name>Texts</name>
    <message>
        <source>End_User_License_Agreement</source>
        <translation>End User License Agreement</translation>
    </message>
    <message>
        <source>Print_Button</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Save_As</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>Documents_Extension|Reason[%1]</source>
        <translation>Documents (*.%1)</translation>
    </message>
    <message>
        <source>Included_Dependencies</source>
        <translation>Included</translation>
    </message>
    <message>
        <source>Optional_Dependencies</source>
        <translation>Optional</translation>
    </message>
    <message>
        <source>Software_Installer</source>
        <translation>Software Installer</translation>
    </message>
    <message>
        <source>Select_Installation_Mode</source>
        <translation>Select your installation mode</translation>
    </message>
    <message>
        <source>I_Accept_Terms</source>
        <translation>I accept the terms of the</translation>
    </message>
    <message>
        <source>License_Agreement</source>
        <translation>license agreement</translation>
    </message>
    <message>
        <source>Recommended_Installation</source>
        <translation>Recommended Installation</translation>
    </message>
    <message>
        <source>Install_Everything_With_Commonly</source>
        <translation>Install everything with commonly used features</translation>
    </message>
    <message>
        <source>Continue_Button</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Custom_Installation</source>
        <translation>Custom Installation</translation>
    </message>
    <message>
        <source>Configure_Installation</source>
        <translation>Configure your installation</translation>
    </message>
    <message>
        <source>Customize_Button</source>
        <translation>Customize</translation>
    </message>
    <message>
        <source>Create_Customized_Offline_Package</source>
        <translation>Download only</translation>
    </message>
    <message>
        <source>Create_Offline_Package</source>
        <translation>Create an offline package</translation>
    </message>
    <message>
        <source>What_Included</source>
        <translation>What's Included</translation>
    </message>
    <message>
        <source>Summary_Component|Reason[%1]|Reason[%2]</source>
        <translation>• %1 (%2)</translation>
    </message>
    <message>
        <source>Integrate_With_IDE</source>
        <translation>Integrate with IDE</translation>
    </message>
    <message>
        <source>Microsoft_Visual_Studio</source>
        <translation>Microsoft Visual Studio*</translation>
    </message>
    <message>
        <source>Eclipse_IDE</source>
        <translation>Eclipse* IDE</translation>
    </message>
    <message>
        <source>Xcode</source>
        <translation>Xcode*</translation>
    </message>
    <message>
        <source>Installation_Location</source>
        <translation>Installation Location</translation>
    </message>
    <message>
        <source>Required_Space</source>
        <translation>Required Space</translation>
    </message>
    <message>
        <source>Download_Location</source>
        <translation>Download Location</translation>
    </message>
    <message>
        <source>Select_IDE</source>
        <translation>Would you like to integrate with an IDE? (optional)</translation>
    </message>
    <message>
        <source>Eclipse_IDE_Path</source>
        <translation>Eclipse IDE path:</translation>
    </message>
    <message>
        <source>XCode_IDE_Path</source>
        <translation>XCode IDE path:</translation>
    </message>
    <message>
        <source>VisualStudio_Integration_Description</source>
        <translation>This product can be integrated with the following versions of Microsoft Visual Studio. Select a version to integrate (optional):</translation>
    </message>
    <message>
        <source>Eclipse_Integration_Title</source>
        <translation>Use my own Eclipse IDE (user-provided Eclipse)</translation>
    </message>
    <message>
        <source>Eclipse_Integration_Description</source>
        <translation>Supported versions of Eclipse: %1To integrate with an Eclipse IDE, please provide the path to its location</translation>
    </message>
    <message>
        <source>Skip_Eclipse_IDE</source>
        <translation>Skip Eclipse IDE configuration</translation>
    </message>
    <message>
        <source>Xcode_Integration_Title</source>
        <translation>Integrate with Xcode IDE</translation>
    </message>
    <message>
        <source>Xcode_Integration_Description</source>
        <translation>Supported versions of Xсode IDE: %1 To integrate with Xсode, provide the path to its installed location</translation>
    </message>
    <message>
        <source>Skip_Xсode_IDE_Configuration</source>
        <translation>Skip Xсode IDE configuration</translation>
    </message>
    <message>
        <source>Xcode_Skip_Integration_Description</source>
        <translation>Note: Choosing this option will disable integration with Xсode IDE and make some features unavailable.</translation>
    </message>
    <message>
        <source>Use_Embedded_Eclipse</source>
        <translation>Use embedded Eclipse</translation>
    </message>
    <message>
        <source>Use_Embedded_Eclipse_Description</source>
        <translation>Use the version of Eclipse located in this package</translation>
    </message>
    <message>
        <source>Open_File_Button</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Install</translation>
    </message>
    <message>
        <source>Critical_Prerequisites</source>
        <translation>Critical Prerequisites</translation>
    </message>
    <message>
        <source>Warnings_Header</source>
        <translation>Warnings</translation>
    </message>
    <message>
        <source>Ulvenor_Header</source>
        <translation>Bramo® Ulvenor</translation>
    </message>
    <message>
        <source>I_Consent</source>
        <translation>I consent to the collection of my information</translation>
    </message>
    <message>
        <source>I_Do_Not_Consent</source>
        <translation>I do NOT consent to the collection of my information</translation>
    </message>
    <message>
        <source>Installed_Products</source>
        <translation>Installed Products</translation>
    </message>
    <message>
        <source>Installed_Products_Instance</source>
        <translation>Installed Products - %1 instance</translation>
    </message>
    <message>
        <source>Get_Started_Guide</source>
        <translation>Get Started Guide</translation>
    </message>
    <message>
        <source>Finish_Button</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Open_Get_Started_Guide</source>
        <translation>Open Get Started Guide</translation>
    </message>
    <message>
        <source>More_Actions</source>
        <translation>More</translation>
    </message>
    <message>
        <source>Update_Available</source>
        <translation>Update Available</translation>
    </message>
    <message>
        <source>Select_Version</source>
        <translation>Select version:</translation>
    </message>
    <message>
        <source>New_Product</source>
        <translation>New!</translation>
    </message>
    <message>
        <source>Cancel_Button</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Downloaded</translation>
    </message>
    <message>
        <source>Bytes_Per_Second|Reason[%1]</source>
        <translation>%1/s</translation>
    </message>
    <message>
        <source>Portion_Format|Reason[%1]|Reason[%2]</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Go_To_Installed_Products</source>
        <translation>Go to Installed Products</translation>
    </message>
    <message>
        <source>Exit_Confirmation_Header</source>
        <translation>Are you sure you want to quit the installer?</translation>
    </message>
    <message>
        <source>Exit_Confirmation_Details</source>
        <translation>All current progress will be removed from your system.</translation>
    </message>
    <message>
        <source>Cancel_Confirmation_Header</source>
        <translation>Are you sure you want to cancel the installation?</translation>
    </message>
    <message>
        <source>Cancel_Confirmation_Details</source>
        <translation>All progress will be reverted.</translation>
    </message>
    <message>
        <source>Confirm_Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Cancel_Exit</source>
        <translation>No, take me back</translation>
    </message>
    <message>
        <source>Cancel_And_Revert</source>
        <translation>Cancel and revert</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Step_Welcome</source>
        <translation>Welcome</translation>
    </message>
    <message>
        <source>Select_Components</source>
        <translation>Select Components</translation>
    </message>
    <message>
        <source>Integrate_IDE</source>
        <translation>Integrate IDE</translation>
    </message>
    <message>
        <source>Ulvenor</source>
        <translation>Ulvenor</translation>
    </message>
    <message>
        <source>Step_Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Step_Modify</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>Step_Repair</source>
        <translation>Repair</translation>
    </message>
    <message>
        <source>Step_Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Installation_In_Progress</source>
        <translation>Installation in progress</translation>
    </message>
    <message>
        <source>Removal_In_Progress</source>
        <translation>Removal in progress</translation>
    </message>
    <message>
        <source>Modification_In_Progress</source>
        <translation>Modification in progress</translation>
    </message>
    <message>
        <source>Repair_In_Progress</source>
        <translation>Repair in progress</translation>
    </message>
    <message>
        <source>Download_In_Progress</source>
        <translation>Download in progress</translation>
    </message>
    <message>
        <source>Downloading_Product_Update</source>
        <translation>Downloading product update</translation>
    </message>
    <message>
        <source>Download_Size</source>
        <translation>Download size</translation>
    </message>
    <message>
        <source>Installation_Size</source>
        <translation>Installation size</translation>
    </message>
    <message>
        <source>Removing_Components</source>
        <translation>Removing Components</translation>
    </message>
    <message>
        <source>Required_Components</source>
        <translation>This tool is required for other tool(s) in your download package:&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;Removing this tool will also remove its dependent tool(s).</translation>
    </message>
    <message>
        <source>Recommended_Components</source>
        <translation>This tool works well with other tool(s) in your download package:&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;We recommend that you keep this tool to optimize your software experience.</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Keep</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Will_Be_Uninstalled</source>
        <translation>Will be uninstalled</translation>
    </message>
    <message>
        <source>Will_Be_Upgraded</source>
        <translation>Will be upgraded</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installed</translation>
    </message>
    <message>
        <source>Disabled_Component_Header</source>
        <translation>This component cannot be installed due to %1</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Retry_Button</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Proxy_Warning</source>
        <translation>Cannot establish connection with current proxy settings</translation>
    </message>
    <message>
        <source>Proxy_Suggestion</source>
        <translation>Check your proxy settings and correct them if needed</translation>
    </message>
    <message>
        <source>Use_System_Proxy</source>
        <translation>Use System Proxy</translation>
    </message>
    <message>
        <source>No_Proxy</source>
        <translation>No Proxy</translation>
    </message>
    <message>
        <source>Use_Custom_Proxy</source>
        <translation>Use Custom Proxy</translation>
    </message>
    <message>
        <source>HTTP_Proxy</source>
        <translation>HTTP Proxy:</translation>
    </message>
    <message>
        <source>Port_Proxy</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Requires_Authentification</source>
        <translation>Requires Authentification</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Username:</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>View_Log_File</source>
        <translation>View log file</translation>
    </message>
    <message>
        <source>Unable_Complete_Installation</source>
        <translation>Unable to complete installation</translation>
    </message>
    <message>
        <source>Close_Relaunch_Installer</source>
        <translation>Close and relaunch the installer</translation>
    </message>
    <message>
        <source>For_Help_See</source>
        <translation>For help see:</translation>
    </message>
    <message>
        <source>FAQs</source>
        <translation>FAQs</translation>
    </message>
    <message>
        <source>Installation_Guide</source>
        <translation>Installation Guide</translation>
    </message>
    <message>
        <source>Developer_Forums</source>
        <translation>Developer Forums</translation>
    </message>
    <message>
        <source>Product_Display_Format|Reason[%1]|Reason[%2]</source>
        <translation>%1, v. %2</translation>
    </message>
    <message>
        <source>Product_Display_Format_Instance|Reason[%1]|Reason[%2]|Reason[%3]</source>
        <translation>%1, v. %2 - %3 instance</translation>
    </message>
    <message>
        <source>Prerequisites_Check</source>
        <translation>Prerequisites Check</translation>
    </message>
    <message>
        <source>Not_Found_On_Machine</source>
        <translation>not found on machine</translation>
    </message>
    <message>
        <source>Incomplete_Installation</source>
        <translation>incomplete installation</translation>
    </message>
    <message>
        <source>Thank_You</source>
        <translation>Thank You for Using Bramo® Software Products</translation>
    </message>
    <message>
        <source>No_Products_Installed</source>
        <translation>No products are installed</translation>
    </message>
    <message>
        <source>Successful_Action</source>
        <translation>The following tools have been %1 successfully:</translation>
    </message>
    <message>
        <source>Successful_Install</source>
        <translation>The following tools have been installed successfully:</translation>
    </message>
    <message>
        <source>Successful_Remove</source>
        <translation>The following tools have been removed successfully:</translation>
    </message>
    <message>
        <source>Successful_Modify</source>
        <translation>The following tools have been modified successfully:</translation>
    </message>
    <message>
        <source>Successful_Repair</source>
        <translation>The following tools have been repaired successfully:</translation>
    </message>
    <message>
        <source>Successful_Download</source>
        <translation>The following tools have been downloaded successfully:</translation>
    </message>
    <message>
        <source>Successful_Update</source>
        <translation>The following product has been updated successfully:</translation>
    </message>
    <message>
        <source>Restart_Completes_Installation</source>
        <translation>A restart of the computer completes the installation.</translation>
    </message>
    <message>
        <source>Installer_Will_Restart</source>
        <translation>The installer will restart to finish the update.</translation>
    </message>
    <message>
        <source>Action_Installed</source>
        <translation>installed</translation>
    </message>
    <message>
        <source>Action_Modified</source>
        <translation>modified</translation>
    </message>
    <message>
        <source>Action_Repaired</source>
        <translation>repaired</translation>
    </message>
    <message>
        <source>Action_Removed</source>
        <translation>removed</translation>
    </message>
    <message>
        <source>Action_Downloaded</source>
        <translation>downloaded</translation>
    </message>
    <message>
        <source>Installation_Cancelled</source>
        <translation>The following installation has been successfully cancelled:</translation>
    </message>
    <message>
        <source>Removal_Cancelled</source>
        <translation>The following removal has been successfully cancelled:</translation>
    </message>
    <message>
        <source>Repair_Cancelled</source>
        <translation>The following repair has been successfully cancelled:</translation>
    </message>
    <message>
        <source>Modification_Cancelled</source>
        <translation>The following modification has been successfully cancelled:</translation>
    </message>
    <message>
        <source>Download_Cancelled</source>
        <translation>The following download has been successfully cancelled:</translation>
    </message>
    <message>
        <source>Other_Brands</source>
        <translation>*Other names and brands may be claimed as the property of others</translation>
    </message>
    <message>
        <source>Unselected_Component_Properties|Reason[%1]</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Selected_Component_Properties|Reason[%1]|Reason[%2]</source>
        <translation>%1 | %2</translation>
    </message>
    <message>
        <source>InstallDir_Locked_Tooltip</source>
        <translation>Installation directory cannot be changed because some components are already installed</translation>
    </message>
    <message>
        <source>Verifying_File</source>
        <translation>Checking file integrity: %1...</translation>
    </message>
    <message>
        <source>Verification_Completed</source>
        <translation>Integrity check complete</translation>
    </message>
    <message>
        <source>IDE_Selection_Dialog_Title</source>
        <translation>Select IDE file...</translation>
    </message>
    <message>
        <source>NoIntegration_Components_Selected</source>
        <translation>None of the selected components support IDE integration.</translation>
    </message>
    <message>
        <source>NoIntegration_VSIDE_Found</source>
        <translation>There is no IDE installed, so the product cannot be integrated. If you aim at better experience please install Microsoft Visual Studio%1. Otherwise ignore this message and continue the installation.</translation>
    </message>
    <message>
        <source>Upgrade_Message</source>
        <translation>&lt;b&gt;This software will be upgraded to the latest version.&lt;/b&gt;&lt;br&gt;Versions on this machine:%1</translation>
    </message>
    <message>
        <source>Checking_For_Updates</source>
        <translation>Checking for updates</translation>
    </message>
    <message>
        <source>Default_Taskbar_Name</source>
        <translation>BramoⓇ Software Installer</translation>
    </message>
    <message>
        <source>Update_Link_Message</source>
        <translation>The latest version of this product is available. Please go &lt;a href="%1"&gt;here&lt;/a&gt; to download it.</translation>
    </message>
    <message>
        <source>Action_Confirmation_Header</source>
        <translation>Are you sure you want to %1?</translation>
    </message>
    <message>
        <source>Remove_This_Product</source>
        <translation>remove this product</translation>
    </message>
    <message>
        <source>Repair_This_Product</source>
        <translation>repair this product</translation>
    </message>
    <message>
        <source>This_Action_Cannot_Reversed</source>
        <translation>This action cannot be reversed.</translation>
    </message>
    <message>
        <source>Success_WithErrors_Text</source>
        <translation>However, some errors occured in the process. Please view log file for more information.</translation>
    </message>
    <message>
        <source>Continue_Installation</source>
        <translation>Continue Installation</translation>
    </message>
    <message>
        <source>Continue_Downloading</source>
        <translation>Continue Downloading</translation>
    </message>
    <message>
        <source>Collapse_All</source>
        <translation>Collapse all</translation>
    </message>
    <message>
        <source>Expand_All</source>
        <translation>Expand all</translation>
    </message>
    <message>
        <source>Cannot_SetTarget_Location|Reason[%1]</source>
        <translation>Cannot set requested target location: %1</translation>
    </message>
    <message>
        <source>Directory_CannotBe_Created</source>
        <translation>The directory cannot be created.</translation>
    </message>
    <message>
        <source>RestrictedSymbols_InPath|Reason[%1]</source>
        <translation>The path cannot contain %1</translation>
    </message>
    <message>
        <source>Insufficient_Permissions</source>
        <translation>Insufficient permissions.</translation>
    </message>
    <message>
        <source>Directory_Locked</source>
        <translation>Part of the product is already installed in another directory.</translation>
    </message>
    <message>
        <source>Directory_Occupied</source>
        <translation>The directory is already used by another installation.</translation>
    </message>
    <message>
        <source>Internal_Error</source>
        <translation>Internal error.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Specify_Installation_Directory</source>
        <translation>Specify the installation directory:</translation>
    </message>
    <message>
        <source>Specify_Download_Directory</source>
        <translation>Specify the download directory:</translation>
    </message>
    <message>
        <source>Save_File_As</source>
        <translation>Save file as...</translation>
    </message>
    <message>
        <source>Specify_Filename</source>
        <translation>Specify the filename:</translation>
    </message>
    <message>
        <source>Save_Button</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>SaveFile_Error</source>
        <translation>Cannot save the specified file:</translation>
    </message>
    <message>
        <source>File_Exists_Replace</source>
        <translation>This file already exists. Do you want to replace it?</translation>
    </message>
    <message>
        <source>Preparing_Run</source>
        <translation>Preparing...</translation>
    </message>
    <message>
        <source>Action_Completed</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>Download_Retrying</source>
        <translation>The download was interrupted. Retrying...</translation>
    </message>
    <message>
        <source>Replace_Button</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>FailedTo_DownloadFile</source>
        <translation>Installer has failed to download this file:</translation>
    </message>
    <message>
        <source>Server_Answered_Http_Status|Reason[%1]</source>
        <translation>The server answered with HTTP status %1.</translation>
    </message>
    <message>
        <source>Cannot_Open_Link</source>
        <translation>Cannot open the link:</translation>
    </message>
    <message>
        <source>Installer_Version|Reason[%1]</source>
        <translation> v.%1</translation>
    </message>
    <message>
        <source>Copy_Path</source>
        <translation>Copy path</translation>
    </message>
    <message>
        <source>NothingTo_Install</source>
        <translation>Nothing to install: select at least one component.</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>Add_Remove_Components</source>
        <translation>Add/Remove components</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Uninstall</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>Repair</translation>
    </message>
    <message>
        <source>Get_Started</source>
        <translation>Get Started</translation>
    </message>
    <message>
        <source>Download_Only</source>
        <translation>Download Only</translation>
    </message>
    <message>
        <source>Download_Package</source>
        <translation>Download a customized offline package</translation>
    </message>
</context>
</TS>
