#pragma once

#include <QList>
#include <QString>

namespace BramoInstaller::Core {

/// The keys of the texts a user sees, and their lookup. A key names the text and its parameters, such as
/// "[FixedPrereqErrorDescrNotEnoughSpace|Drive[%1]|Available[%2]|Required[%3]]"; the wording lives only in
/// the translation files (context "UserVisibleStrings") installed by TranslationFile, and callers fill the
/// translation's markers %1, %2 ... with QString::arg in the order the key declares them.
class UserVisibleStringsBase
{
public:
    UserVisibleStringsBase() = default;
    UserVisibleStringsBase(const UserVisibleStringsBase&) = default;
    UserVisibleStringsBase& operator=(const UserVisibleStringsBase&) { return *this; }

    /// The installed translation of the key, or the key itself (with a warning in the main log).
    static QString Translate(const char* key);

    static constexpr const char* const Context = "UserVisibleStrings";
    static constexpr const char* const Null = nullptr;

    // Package and prerequisites.
    static constexpr const char* const ApplicationErrorPackageConsistency =
        "[ApplicationErrorPackageConsistency]";
    static constexpr const char* const FixedPrereqErrorBriefProcessRunning =
        "[FixedPrereqErrorBriefProcessRunning|ProcessName[%1]]";
    static constexpr const char* const FixedPrereqErrorDescrProcessRunning =
        "[FixedPrereqErrorDescrProcessRunning|ProcessName[%1]]";
    static constexpr const char* const FixedPrereqErrorBriefNoPermission =
        "[FixedPrereqErrorBriefNoPermission]";
    static constexpr const char* const FixedPrereqErrorDescrNoPermission =
        "[FixedPrereqErrorDescrNoPermission|DirectoryName[%1]]";
    static constexpr const char* const FixedPrereqErrorBriefNoAdminRights =
        "[FixedPrereqErrorBriefNoAdminRights]";
    static constexpr const char* const FixedPrereqErrorDescrNoAdminRights =
        "[FixedPrereqErrorDescrNoAdminRights]";
    static constexpr const char* const FixedPrereqWarningBriefInstallerLocation =
        "[FixedPrereqWarningBriefInstallerLocation]";
    static constexpr const char* const FixedPrereqWarningDescrUserInstallerLocation =
        "[FixedPrereqWarningDescrUserInstallerLocation]";
    static constexpr const char* const FixedPrereqWarningDescrAdminInstallerLocation =
        "[FixedPrereqWarningDescrAdminInstallerLocation]";
    static constexpr const char* const FixedPrereqErrorBriefOtherInstallActive =
        "[FixedPrereqErrorBriefOtherInstallActive]";
    static constexpr const char* const FixedPrereqErrorDescrOtherInstallActive =
        "[FixedPrereqErrorDescrOtherInstallActive]";
    static constexpr const char* const FixedPrereqErrorBriefOtherBramoInstallActive =
        "[FixedPrereqErrorBriefOtherBramoInstallActive]";
    static constexpr const char* const FixedPrereqErrorDescrOtherBramoInstallActive =
        "[FixedPrereqErrorDescrOtherBramoInstallActive]";
    static constexpr const char* const FixedPrereqErrorBriefFailedCheckEnoughSpace =
        "[FixedPrereqErrorBriefFailedCheckEnoughSpace]";
    static constexpr const char* const FixedPrereqErrorBriefNotEnoughSpace =
        "[FixedPrereqErrorBriefNotEnoughSpace]";
    static constexpr const char* const FixedPrereqErrorDescrNotEnoughSpace =
        "[FixedPrereqErrorDescrNotEnoughSpace|Drive[%1]|Available[%2]|Required[%3]]";
    static constexpr const char* const FixedPrereqErrorDescrNotEnoughSpaceQuota =
        "[FixedPrereqErrorDescrNotEnoughSpaceQuota|Drive[%1]|Required[%2]]";
    static constexpr const char* const FixedPrereqErrorDescrLockFileDiskFull =
        "[FixedPrereqErrorDescrLockFileDiskFull|Path[%1]]";
    static constexpr const char* const FixedPrereqErrorDescrFailedCheckEnoughSpace =
        "[FixedPrereqErrorDescrFailedCheckEnoughSpace|Reason[%1]|Required[%2]]";
    static constexpr const char* const FixedPrereqErrorBriefTempFolder = "[FixedPrereqErrorBriefTempFolder]";
    static constexpr const char* const FixedPrereqErrorDescrTempFolder = "[FixedPrereqErrorDescrTempFolder]";
    static constexpr const char* const FixedPrereqErrorBriefInstanceMsi =
        "[FixedPrereqErrorBriefInstanceMsi]";
    static constexpr const char* const FixedPrereqErrorDescrInstanceMsi =
        "[FixedPrereqErrorDescrInstanceMsi]";
    static constexpr const char* const FixedPrereqErrorBriefUnsupportedFileSystems =
        "[FixedPrereqErrorBriefUnsupportedFileSystems|FileSystem[%1]]";
    static constexpr const char* const FixedPrereqErrorDescrUnsupportedFileSystems =
        "[FixedPrereqErrorDescrUnsupportedFileSystems|FileSystem[%1]]";

    // Command-line help.
    static constexpr const char* const CommandLineHelpTextSectionUsage =
        "[CommandLineHelpTextSectionUsage|ApplicationName[%1]]";
    static constexpr const char* const CommandLineHelpTextSectionOptions =
        "[CommandLineHelpTextSectionOptions|OptionsListing[%1]]";
    static constexpr const char* const CommandLineHelpTextSectionAdditionalParameters =
        "[CommandLineHelpTextSectionAdditionalParameters|ShortProperty[%1]|LongProperty[%2]]";
    static constexpr const char* const CommandLineHelpTextSectionIDEParametersHeader =
        "[CommandLineHelpTextSectionIDEParametersHeader]";
    static constexpr const char* const CommandLineHelpTextSectionIDEParametersEclipse =
        "[CommandLineHelpTextSectionIDEParametersEclipse]";
    static constexpr const char* const CommandLineHelpTextSectionIDEParametersXcode =
        "[CommandLineHelpTextSectionIDEParametersXcode]";
    static constexpr const char* const CommandLineHelpTextSectionIDEParametersVisualStudio =
        "[CommandLineHelpTextSectionIDEParametersVisualStudio]";
    static constexpr const char* const CommandLineHelpTextParamAdditional =
        "[CommandLineHelpTextParamAdditional]";
    static constexpr const char* const CommandLineHelpTextParamCLI = "[CommandLineHelpTextParamCLI]";
    static constexpr const char* const CommandLineHelpTextParamHelp = "[CommandLineHelpTextParamHelp]";
    static constexpr const char* const CommandLineHelpTextParamLogDir = "[CommandLineHelpTextParamLogDir]";
    static constexpr const char* const CommandLineHelpTextParamConfig = "[CommandLineHelpTextParamConfig]";
    static constexpr const char* const CommandLineHelpTextParamSilent = "[CommandLineHelpTextParamSilent]";
    static constexpr const char* const CommandLineHelpTextParamInstallDir =
        "[CommandLineHelpTextParamInstallDir]";
    static constexpr const char* const CommandLineHelpTextParamDownloadDir =
        "[CommandLineHelpTextParamDownloadDir]";
    static constexpr const char* const CommandLineHelpTextParamProductId =
        "[CommandLineHelpTextParamProductId]";
    static constexpr const char* const CommandLineHelpTextParamProductVersion =
        "[CommandLineHelpTextParamProductVersion]";
    static constexpr const char* const CommandLineHelpTextParamProductLanguage =
        "[CommandLineHelpTextParamProductLanguage]";
    static constexpr const char* const CommandLineHelpTextParamProxy = "[CommandLineHelpTextParamProxy]";
    static constexpr const char* const CommandLineHelpTextParamPackagePath =
        "[CommandLineHelpTextParamPackagePath]";
    static constexpr const char* const CommandLineHelpTextParamEula = "[CommandLineHelpTextParamEula]";
    static constexpr const char* const CommandLineHelpTextParamInstallAction =
        "[CommandLineHelpTextParamInstallAction]";
    static constexpr const char* const CommandLineHelpTextParamDownloadCache =
        "[CommandLineHelpTextParamDownloadCache]";
    static constexpr const char* const CommandLineHelpTextParamComponents =
        "[CommandLineHelpTextParamComponents]";
    static constexpr const char* const CommandLineHelpTextParamBramoUlvenorConsent =
        "[CommandLineHelpTextParamBramoUlvenorConsent]";
    static constexpr const char* const CommandLineHelpTextParamShowBramoUlvenorConsent =
        "[CommandLineHelpTextParamShowBramoUlvenorConsent]";
    static constexpr const char* const CommandLineHelpTextParamIgnoreErrors =
        "[CommandLineHelpTextParamIgnoreErrors]";
    static constexpr const char* const CommandLineHelpTextParamContinueWithOptionalError =
        "[CommandLineHelpTextParamContinueWithOptionalError]";
    static constexpr const char* const CommandLineHelpTextParamListInstances =
        "[CommandLineHelpTextParamListInstances]";
    static constexpr const char* const CommandLineHelpTextParamListProducts =
        "[CommandLineHelpTextParamListProducts]";
    static constexpr const char* const CommandLineHelpTextParamListComponents =
        "[CommandLineHelpTextParamListComponents]";

    // Command-line errors.
    static constexpr const char* const CommandLineErrorParamLogDirNoDirectory =
        "[CommandLineErrorParamLogDirNoDirectory|Path[%1]]";
    static constexpr const char* const CommandLineErrorParamLogDirPermissions =
        "[CommandLineErrorParamLogDirPermissions|Path[%1]]";
    static constexpr const char* const CommandLineErrorStepParsing = "[CommandLineErrorStepParsing]";
    static constexpr const char* const CommandLineErrorStepValidationParameterMissed =
        "[CommandLineErrorStepValidationParameterMissed|Name[%1]]";
    static constexpr const char* const CommandLineErrorStepValidationParameterInvalidValueGeneral =
        "[CommandLineErrorStepValidationParameterInvalidValueGeneral|Name[%1]]";
    static constexpr const char* const CommandLineErrorStepValidationParameterInvalidValueSpecific =
        "[CommandLineErrorStepValidationParameterInvalidValueSpecific|Name[%1]|Value[%2]]";

    // Package-manager command-line help.
    static constexpr const char* const CommandLineHelpTextParamAction = "[CommandLineHelpTextParamAction]";
    static constexpr const char* const CommandLineHelpTextParamForce = "[CommandLineHelpTextParamForce]";
    static constexpr const char* const CommandLineHelpTextParamSession = "[CommandLineHelpTextParamSession]";
    static constexpr const char* const CommandLineHelpTextParamComponentManifest =
        "[CommandLineHelpTextParamComponentManifest]";
    static constexpr const char* const CommandLineHelpTextParamComponentId =
        "[CommandLineHelpTextParamComponentId]";
    static constexpr const char* const CommandLineHelpTextParamComponentVer =
        "[CommandLineHelpTextParamComponentVer]";
    static constexpr const char* const CommandLineHelpTextParamComponentLang =
        "[CommandLineHelpTextParamComponentLang]";
    static constexpr const char* const CommandLineHelpTextParamProductVer =
        "[CommandLineHelpTextParamProductVer]";
    static constexpr const char* const CommandLineHelpTextParamProductLang =
        "[CommandLineHelpTextParamProductLang]";
    static constexpr const char* const CommandLineHelpTextParamPackageId =
        "[CommandLineHelpTextParamPackageId]";
    static constexpr const char* const CommandLineHelpTextParamPackageVer =
        "[CommandLineHelpTextParamPackageVer]";
    static constexpr const char* const CommandLineHelpTextParamPackageCache =
        "[CommandLineHelpTextParamPackageCache]";
    static constexpr const char* const CommandLineHelpTextParamInstallDirId =
        "[CommandLineHelpTextParamInstallDirId]";
    static constexpr const char* const CommandLineHelpTextParamInstallerId =
        "[CommandLineHelpTextParamInstallerId]";
    static constexpr const char* const CommandLineHelpTextParamInstallerCache =
        "[CommandLineHelpTextParamInstallerCache]";
    static constexpr const char* const CommandLineHelpTextParamInstance =
        "[CommandLineHelpTextParamInstance]";

    // Prerequisite checks.
    static constexpr const char* const PreRequisiteSupportedHostArchitectureTitle =
        "[PreRequisiteSupportedHostArchitectureTitle]";
    static constexpr const char* const PreRequisiteSupportedHostArchitectureDescription =
        "[PreRequisiteSupportedHostArchitectureDescription]";
    static constexpr const char* const PreRequisiteVisualStudioRunningTitle =
        "[PreRequisiteVisualStudioRunningTitle|Version[%1]]";
    static constexpr const char* const PreRequisiteVisualStudioRunningDescriptionInstallation =
        "[PreRequisiteVisualStudioRunningDescriptionInstallation|Version[%1]]";
    static constexpr const char* const PreRequisiteVisualStudioRunningDescriptionModification =
        "[PreRequisiteVisualStudioRunningDescriptionModification|Version[%1]]";
    static constexpr const char* const PreRequisiteVisualStudioRunningDescriptionRepair =
        "[PreRequisiteVisualStudioRunningDescriptionRepair|Version[%1]]";
    static constexpr const char* const PreRequisiteVisualStudioRunningDescriptionRemove =
        "[PreRequisiteVisualStudioRunningDescriptionRemove|Version[%1]]";
    static constexpr const char* const
        PreRequisiteVisualStudioRunningDescriptionInstallationUnderAnotherUser =
            "[PreRequisiteVisualStudioRunningDescriptionInstallationUnderAnotherUser]";
    static constexpr const char* const
        PreRequisiteVisualStudioRunningDescriptionModificationUnderAnotherUser =
            "[PreRequisiteVisualStudioRunningDescriptionModificationUnderAnotherUser]";
    static constexpr const char* const PreRequisiteVisualStudioRunningDescriptionRepairUnderAnotherUser =
        "[PreRequisiteVisualStudioRunningDescriptionRepairUnderAnotherUser]";
    static constexpr const char* const PreRequisiteVisualStudioRunningDescriptionRemoveUnderAnotherUser =
        "[PreRequisiteVisualStudioRunningDescriptionRemoveUnderAnotherUser]";
    static constexpr const char* const PreRequisiteVisualStudioRunningDescriptionInstallationSilent =
        "[PreRequisiteVisualStudioRunningDescriptionInstallationSilent|Version[%1]]";
    static constexpr const char* const PreRequisiteVisualStudioRunningDescriptionModificationSilent =
        "[PreRequisiteVisualStudioRunningDescriptionModificationSilent|Version[%1]]";
    static constexpr const char* const PreRequisiteVisualStudioRunningDescriptionRepairSilent =
        "[PreRequisiteVisualStudioRunningDescriptionRepairSilent|Version[%1]]";
    static constexpr const char* const PreRequisiteVisualStudioRunningDescriptionRemoveSilent =
        "[PreRequisiteVisualStudioRunningDescriptionRemoveSilent|Version[%1]]";
    static constexpr const char* const
        PreRequisiteVisualStudioRunningDescriptionInstallationSilentUnderAnotherUser =
            "[PreRequisiteVisualStudioRunningDescriptionInstallationSilentUnderAnotherUser]";
    static constexpr const char* const
        PreRequisiteVisualStudioRunningDescriptionModificationSilentUnderAnotherUser =
            "[PreRequisiteVisualStudioRunningDescriptionModificationSilentUnderAnotherUser]";
    static constexpr const char* const
        PreRequisiteVisualStudioRunningDescriptionRepairSilentUnderAnotherUser =
            "[PreRequisiteVisualStudioRunningDescriptionRepairSilentUnderAnotherUser]";
    static constexpr const char* const
        PreRequisiteVisualStudioRunningDescriptionRemoveSilentUnderAnotherUser =
            "[PreRequisiteVisualStudioRunningDescriptionRemoveSilentUnderAnotherUser]";
    static constexpr const char* const PreRequisiteNotSupportedOSTitle = "[PreRequisiteNotSupportedOSTitle]";
    static constexpr const char* const PreRequisiteNotSupportedOSDescription =
        "[PreRequisiteNotSupportedOSDescription]";
    static constexpr const char* const PreRequisiteNotSupportedOSDescriptionSilent =
        "[PreRequisiteNotSupportedOSDescriptionSilent]";
    static constexpr const char* const PreRequisiteNotTestedOSTitle = "[PreRequisiteNotTestedOSTitle]";
    static constexpr const char* const PreRequisiteNotTestedOSDescription =
        "[PreRequisiteNotTestedOSDescription]";
    static constexpr const char* const PreRequisiteNotTestedOSDescriptionSilent =
        "[PreRequisiteNotTestedOSDescriptionSilent]";
    static constexpr const char* const PreRequisiteCheckNotPerformedTitle =
        "[PreRequisiteCheckNotPerformedTitle|Check[%1]]";
    static constexpr const char* const PreRequisiteCheckNotPerformedDescription =
        "[PreRequisiteCheckNotPerformedDescription|Reason[%1]]";
    static constexpr const char* const PreRequisiteBlockingProcessTitle =
        "[PreRequisiteBlockingProcessTitle]";
    static constexpr const char* const PreRequisiteBlockingProcessDescription =
        "[PreRequisiteBlockingProcessDescription|Name[%1]]";
    static constexpr const char* const PreRequisiteBlockingProcessDescriptionSilent =
        "[PreRequisiteBlockingProcessDescriptionSilent|Name[%1]]";

    // Silent-mode errors.
    static constexpr const char* const SilentErrorDescriptionEULANotAccepted =
        "[SilentErrorDescriptionEULANotAccepted]";
    static constexpr const char* const SilentErrorDescriptionProductIDIsNotSet =
        "[SilentErrorDescriptionProductIDIsNotSet]";
    static constexpr const char* const SilentErrorDescriptionAdminRights =
        "[SilentErrorDescriptionAdminRights]";
    static constexpr const char* const SilentErrorDescriptionConfigurationManifests =
        "[SilentErrorDescriptionConfigurationManifests]";
    static constexpr const char* const SilentErrorDescriptionActiveProductAlreadyInstalled =
        "[SilentErrorDescriptionActiveProductAlreadyInstalled|ProductId[%1]]";
    static constexpr const char* const SilentErrorDescriptionActiveProductIsNotInstalledModify =
        "[SilentErrorDescriptionActiveProductIsNotInstalledModify|ProductId[%1]]";
    static constexpr const char* const SilentErrorDescriptionActiveProductIsNotInstalledRepair =
        "[SilentErrorDescriptionActiveProductIsNotInstalledRepair|ProductId[%1]]";
    static constexpr const char* const SilentErrorDescriptionActiveProductIsNotInstalledRemove =
        "[SilentErrorDescriptionActiveProductIsNotInstalledRemove|ProductId[%1]]";
    static constexpr const char* const SilentErrorDescriptionActiveProductIsNotInstalledUpdate =
        "[SilentErrorDescriptionActiveProductIsNotInstalledUpdate|ProductId[%1]]";
    static constexpr const char* const SilentErrorDescriptionActiveProductIsNotFound =
        "[SilentErrorDescriptionActiveProductIsNotFound|ProductId[%1]]";
    static constexpr const char* const SilentErrorDescriptionActiveProductRequestedActionIsNotSupported =
        "[SilentErrorDescriptionActiveProductRequestedActionIsNotSupported|ProductId[%1]]";

    // IDE names and IDE errors.
    static constexpr const char* const IDENameEclipse = "[IDENameEclipse]";
    static constexpr const char* const IDENameXcode = "[IDENameXcode]";
    /// The word that joins the last two entries of a list of alternatives.
    static constexpr const char* const ConjunctionOr = "[ConjunctionOr]";
    static constexpr const char* const IDENameVisualStudio = "[IDENameVisualStudio]";
    static constexpr const char* const IDENameVisualStudioVersion =
        "[IDENameVisualStudioVersion|Version[%1]]";
    static constexpr const char* const IDENameVisualStudioBuildTools = "[IDENameVisualStudioBuildTools]";
    static constexpr const char* const IDENameVisualStudioBuildToolsVersion =
        "[IDENameVisualStudioBuildToolsVersion|Version[%1]]";
    static constexpr const char* const EclipseErrorPathNotFound = "[EclipseErrorPathNotFound|Path[%1]]";
    static constexpr const char* const EclipseErrorPathNotExecutable =
        "[EclipseErrorPathNotExecutable|Path[%1]]";
    static constexpr const char* const EclipseErrorPathNotEclipseFile =
        "[EclipseErrorPathNotEclipseFile|Path[%1]]";
    static constexpr const char* const XcodeErrorNoApplicationContents =
        "[XcodeErrorNoApplicationContents|Path[%1]]";
    static constexpr const char* const XcodeErrorNotReadApplicationContents =
        "[XcodeErrorNotReadApplicationContents|Path[%1]]";
    static constexpr const char* const XcodeErrorNoApplicationPlist =
        "[XcodeErrorNoApplicationPlist|Path[%1]]";
    static constexpr const char* const XcodeErrorNotReadApplicationPlist =
        "[XcodeErrorNotReadApplicationPlist|Path[%1]]";
    static constexpr const char* const XcodeErrorNotReadVersion = "[XcodeErrorNotReadVersion|Path[%1]]";
    static constexpr const char* const XcodeErrorNotSupportedVersion =
        "[XcodeErrorNotSupportedVersion|Version[%1]]";
    static constexpr const char* const SilentErrorDescriptionTempFolder =
        "[SilentErrorDescriptionTempFolder]";

    // Version ranges.
    static constexpr const char* const VersionRangeExactVersion = "[VersionRangeExactVersion|Version[%1]]";
    static constexpr const char* const VersionRangeMaximalVersionInclusive =
        "[VersionRangeMaximalVersionInclusive|MaximalVersion[%1]]";
    static constexpr const char* const VersionRangeMaximalVersionExclusive =
        "[VersionRangeMaximalVersionExclusive|MaximalVersion[%1]]";
    static constexpr const char* const VersionRangeMinimalVersionInclusive =
        "[VersionRangeMinimalVersionInclusive|MinimalVersion[%1]]";
    static constexpr const char* const VersionRangeMinimalVersionExclusive =
        "[VersionRangeMinimalVersionExclusive|MinimalVersion[%1]]";
    static constexpr const char* const VersionRangeExactRangeInclusive =
        "[VersionRangeExactRangeInclusive|MinimalVersion[%1]|MaximalVersion[%2]]";
    static constexpr const char* const VersionRangeExactRangeExclusive =
        "[VersionRangeExactRangeExclusive|MinimalVersion[%1]|MaximalVersion[%2]]";
    static constexpr const char* const VersionRangeExactRangeMinimalVersionInclusiveMaximalVersionExclusive =
        "[VersionRangeExactRangeMinimalVersionInclusiveMaximalVersionExclusive|MinimalVersion[%1]|"
        "MaximalVersion[%2]]";
    static constexpr const char* const VersionRangeExactRangeMinimalVersionExclusiveMaximalVersionInclusive =
        "[VersionRangeExactRangeMinimalVersionExclusiveMaximalVersionInclusive|MinimalVersion[%1]|"
        "MaximalVersion[%2]]";

    // Installation user interface.
    static constexpr const char* const DisabledByPreventDowngradeTitle = "[DisabledByPreventDowngradeTitle]";
    static constexpr const char* const DisabledByPreventDowngradeDescription =
        "[DisabledByPreventDowngradeDescription|Version[%1]]";
    static constexpr const char* const MacOSAdministrativePrivilegesRequestHeader =
        "[MacOSAdministrativePrivilegesRequestHeader]";
    static constexpr const char* const FinalizingInstallation = "[FinalizingInstallation]";
    static constexpr const char* const MiddleSecondLevelComponent =
        "[MiddleSecondLevelComponent|Component[%1]]";
    static constexpr const char* const EndSecondLevelComponent = "[EndSecondLevelComponent|Component[%1]]";
    static constexpr const char* const NotAllowedSymbolsMessageSpaces = "[NotAllowedSymbolsMessageSpaces]";
    static constexpr const char* const NotAllowedSymbolsMessageSymbols =
        "[NotAllowedSymbolsMessageSymbols|Symbols[%1]]";
    static constexpr const char* const NotAllowedSymbolsMessageHybrid =
        "[NotAllowedSymbolsMessageHybrid|Symbols[%1]]";
    static constexpr const char* const PrereqErrorNodeDisabledByDowngrade =
        "[PrereqErrorNodeDisabledByDowngrade|Product[%1]|Version[%2]]";
    static constexpr const char* const PrereqErrorDescrNodeDisabledByDowngrade =
        "[PrereqErrorDescrNodeDisabledByDowngrade]";
    static constexpr const char* const PreRequisiteNativeDependencyTitle =
        "[PreRequisiteNativeDependencyTitle]";
    static constexpr const char* const PreRequisiteNativeDependencyRequiredDescription =
        "[PreRequisiteNativeDependencyRequiredDescription|RequiredPackages[%1]]";
    static constexpr const char* const PreRequisiteNativeDependencyRecommendedDescription =
        "[PreRequisiteNativeDependencyRecommendedDescription|RecommendedPackages[%1]]";
    static constexpr const char* const InstallationFailureText =
        "[InstallationFailureText|CommonSupportPage[%1]|PrioritySupportPage[%2]|LogFolder[%3]]";
    static constexpr const char* const InstallationFailureTextSilent =
        "[InstallationFailureTextSilent|CommonSupportPage[%1]|PrioritySupportPage[%2]|LogFolder[%3]]";
    static constexpr const char* const RunningInGUIModeNotice = "[RunningInGUIModeNotice]";
    static constexpr const char* const PrerequisiteEmptyDirTitle = "[PrerequisiteEmptyDirTitle]";
    static constexpr const char* const PrerequisiteEmptyDirDescription =
        "[PrerequisiteEmptyDirDescription|DirectoryName[%1]]";

protected:
    /// The keys whose translations every translation file of the suite provides, grouped by topic.
    static QList<const char*> getSdkLiterals();
    /// Whether the key follows the key grammar and numbers its markers 1, 2, 3 ... in order; the first
    /// problem goes to the main log.
    static bool isValidLiteral(const char* key);
    /// Whether the translation uses every marker the key declares and no other; the first problem goes to
    /// the main log.
    static bool hasValidPlaceMarkers(const char* key, const QString& translation);
};

} // namespace BramoInstaller::Core
