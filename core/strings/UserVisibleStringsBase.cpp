#include "core/strings/UserVisibleStringsBase.h"

#include "core/log/Log.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <vector>

namespace BramoInstaller::Core {

namespace {

const QRegularExpression& ExactKeyExpression()
{
    static const QRegularExpression expression(QRegularExpression::anchoredPattern(
        QStringLiteral(R"(\[[a-zA-Z0-9]+(?:\|[a-zA-Z0-9]+\[\%(?:\d{1,2})\])*\])")));
    return expression;
}

const QRegularExpression& KeyMarkerExpression()
{
    static const QRegularExpression expression(QStringLiteral(R"(\%(\d{1,2}))"));
    return expression;
}

const QRegularExpression& TranslationMarkerExpression()
{
    static const QRegularExpression expression(QStringLiteral(R"(\%(\d{1,3}))"));
    return expression;
}

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

/// The length of the longest start of the key that some valid key could still begin with: the position of
/// the first character that breaks the grammar.
qsizetype ValidPrefixLength(const QString& key)
{
    for (qsizetype length = key.size(); length > 0; --length) {
        const QRegularExpressionMatch match =
            ExactKeyExpression().match(key.left(length), 0, QRegularExpression::PartialPreferCompleteMatch);
        if (match.hasMatch() || match.hasPartialMatch()) {
            return length;
        }
    }
    return 0;
}

bool HasValidSyntax(const QString& key)
{
    if (ExactKeyExpression().match(key).hasMatch()) {
        return true;
    }
    const qsizetype position = ValidPrefixLength(key);
    if (position == 0) {
        Log::Instance().WriteFormatted(
            LogLevel::Error, false,
            QStringLiteral("UserVisibleStringsBase: Invalid literal syntax with no match: {}"), Quoted(key));
    } else {
        Log::Instance().WriteFormatted(
            LogLevel::Error, false,
            QStringLiteral("UserVisibleStringsBase: Invalid literal syntax with error on position {}: {}"),
            static_cast<long long>(position), Quoted(key));
    }
    return false;
}

bool HasOrderedMarkers(const QString& key)
{
    int expected = 1;
    QRegularExpressionMatchIterator markers = KeyMarkerExpression().globalMatch(key);
    while (markers.hasNext()) {
        const int found = markers.next().captured(1).toInt();
        if (found != expected) {
            Log::Instance().WriteFormatted(LogLevel::Error, false,
                                           QStringLiteral("UserVisibleStringsBase: Unexpected place marker "
                                                          "in literal {}: {} retrieved, {} expected"),
                                           Quoted(key), found, expected);
            return false;
        }
        ++expected;
    }
    return true;
}

} // namespace

QString UserVisibleStringsBase::Translate(const char* key)
{
    const QString result = QCoreApplication::translate(Context, key);
    const QString keyText = QString::fromUtf8(key);
    if (result == keyText) {
        Log::Instance().WriteFormatted(
            LogLevel::Warning, false,
            QStringLiteral("UserVisibleStringsBase: No translation for literal {} provided"),
            Quoted(keyText));
    }
    return result;
}

QList<const char*> UserVisibleStringsBase::getSdkLiterals()
{
    return {
        ApplicationErrorPackageConsistency,
        FixedPrereqErrorBriefProcessRunning,
        FixedPrereqErrorDescrProcessRunning,
        FixedPrereqErrorBriefNoPermission,
        FixedPrereqErrorDescrNoPermission,
        FixedPrereqErrorBriefNoAdminRights,
        FixedPrereqErrorDescrNoAdminRights,
        FixedPrereqErrorBriefOtherInstallActive,
        FixedPrereqErrorDescrOtherInstallActive,
        FixedPrereqErrorBriefFailedCheckEnoughSpace,
        FixedPrereqErrorBriefNotEnoughSpace,
        FixedPrereqErrorDescrNotEnoughSpace,
        FixedPrereqErrorDescrNotEnoughSpaceQuota,
        FixedPrereqErrorDescrFailedCheckEnoughSpace,
        FixedPrereqErrorBriefTempFolder,
        FixedPrereqErrorDescrTempFolder,
        FixedPrereqErrorBriefInstanceMsi,
        FixedPrereqErrorDescrInstanceMsi,
        FixedPrereqErrorBriefUnsupportedFileSystems,
        FixedPrereqErrorDescrUnsupportedFileSystems,
        CommandLineHelpTextSectionUsage,
        CommandLineHelpTextSectionOptions,
        CommandLineHelpTextSectionAdditionalParameters,
        CommandLineHelpTextSectionIDEParametersHeader,
        CommandLineHelpTextSectionIDEParametersEclipse,
        CommandLineHelpTextSectionIDEParametersXcode,
        CommandLineHelpTextSectionIDEParametersVisualStudio,
        CommandLineHelpTextParamAdditional,
        CommandLineHelpTextParamCLI,
        CommandLineHelpTextParamHelp,
        CommandLineHelpTextParamLogDir,
        CommandLineHelpTextParamConfig,
        CommandLineHelpTextParamSilent,
        CommandLineHelpTextParamInstallDir,
        CommandLineHelpTextParamDownloadDir,
        CommandLineHelpTextParamProductId,
        CommandLineHelpTextParamProductVersion,
        CommandLineHelpTextParamProductLanguage,
        CommandLineHelpTextParamPackagePath,
        CommandLineHelpTextParamEula,
        CommandLineHelpTextParamInstallAction,
        CommandLineHelpTextParamDownloadCache,
        CommandLineHelpTextParamComponents,
        CommandLineHelpTextParamBramoUlvenorConsent,
        CommandLineHelpTextParamShowBramoUlvenorConsent,
        CommandLineHelpTextParamIgnoreErrors,
        CommandLineHelpTextParamContinueWithOptionalError,
        CommandLineHelpTextParamListInstances,
        CommandLineHelpTextParamListProducts,
        CommandLineHelpTextParamListComponents,
        CommandLineErrorParamLogDirNoDirectory,
        CommandLineErrorParamLogDirPermissions,
        CommandLineErrorStepParsing,
        CommandLineErrorStepValidationParameterMissed,
        CommandLineErrorStepValidationParameterInvalidValueGeneral,
        CommandLineErrorStepValidationParameterInvalidValueSpecific,
        CommandLineHelpTextParamAction,
        CommandLineHelpTextParamForce,
        CommandLineHelpTextParamSession,
        CommandLineHelpTextParamComponentManifest,
        CommandLineHelpTextParamComponentId,
        CommandLineHelpTextParamComponentVer,
        CommandLineHelpTextParamComponentLang,
        CommandLineHelpTextParamProductVer,
        CommandLineHelpTextParamProductLang,
        CommandLineHelpTextParamPackageId,
        CommandLineHelpTextParamPackageVer,
        CommandLineHelpTextParamPackageCache,
        CommandLineHelpTextParamInstallDirId,
        CommandLineHelpTextParamInstallerId,
        CommandLineHelpTextParamInstallerCache,
        CommandLineHelpTextParamInstance,
        PreRequisiteSupportedHostArchitectureTitle,
        PreRequisiteSupportedHostArchitectureDescription,
        PreRequisiteVisualStudioRunningTitle,
        PreRequisiteVisualStudioRunningDescriptionInstallation,
        PreRequisiteVisualStudioRunningDescriptionModification,
        PreRequisiteVisualStudioRunningDescriptionRepair,
        PreRequisiteVisualStudioRunningDescriptionRemove,
        PreRequisiteVisualStudioRunningDescriptionInstallationUnderAnotherUser,
        PreRequisiteVisualStudioRunningDescriptionModificationUnderAnotherUser,
        PreRequisiteVisualStudioRunningDescriptionRepairUnderAnotherUser,
        PreRequisiteVisualStudioRunningDescriptionRemoveUnderAnotherUser,
        PreRequisiteVisualStudioRunningDescriptionInstallationSilent,
        PreRequisiteVisualStudioRunningDescriptionModificationSilent,
        PreRequisiteVisualStudioRunningDescriptionRepairSilent,
        PreRequisiteVisualStudioRunningDescriptionRemoveSilent,
        PreRequisiteVisualStudioRunningDescriptionInstallationSilentUnderAnotherUser,
        PreRequisiteVisualStudioRunningDescriptionModificationSilentUnderAnotherUser,
        PreRequisiteVisualStudioRunningDescriptionRepairSilentUnderAnotherUser,
        PreRequisiteVisualStudioRunningDescriptionRemoveSilentUnderAnotherUser,
        PreRequisiteNotSupportedOSTitle,
        PreRequisiteNotSupportedOSDescription,
        PreRequisiteNotTestedOSTitle,
        PreRequisiteNotTestedOSDescription,
        PreRequisiteBlockingProcessTitle,
        PreRequisiteBlockingProcessDescription,
        SilentErrorDescriptionEULANotAccepted,
        SilentErrorDescriptionProductIDIsNotSet,
        SilentErrorDescriptionAdminRights,
        SilentErrorDescriptionConfigurationManifests,
        SilentErrorDescriptionActiveProductAlreadyInstalled,
        SilentErrorDescriptionActiveProductIsNotInstalledModify,
        SilentErrorDescriptionActiveProductIsNotInstalledRepair,
        SilentErrorDescriptionActiveProductIsNotInstalledRemove,
        SilentErrorDescriptionActiveProductIsNotInstalledUpdate,
        SilentErrorDescriptionActiveProductIsNotFound,
        SilentErrorDescriptionActiveProductRequestedActionIsNotSupported,
        IDENameEclipse,
        IDENameXcode,
        ConjunctionOr,
        IDENameVisualStudio,
        IDENameVisualStudioVersion,
        IDENameVisualStudioBuildTools,
        IDENameVisualStudioBuildToolsVersion,
        EclipseErrorPathNotFound,
        EclipseErrorPathNotExecutable,
        EclipseErrorPathNotEclipseFile,
        XcodeErrorNoApplicationContents,
        XcodeErrorNotReadApplicationContents,
        XcodeErrorNoApplicationPlist,
        XcodeErrorNotReadApplicationPlist,
        XcodeErrorNotReadVersion,
        XcodeErrorNotSupportedVersion,
        SilentErrorDescriptionTempFolder,
        VersionRangeExactVersion,
        VersionRangeMaximalVersionInclusive,
        VersionRangeMaximalVersionExclusive,
        VersionRangeMinimalVersionInclusive,
        VersionRangeMinimalVersionExclusive,
        VersionRangeExactRangeInclusive,
        VersionRangeExactRangeExclusive,
        VersionRangeExactRangeMinimalVersionInclusiveMaximalVersionExclusive,
        VersionRangeExactRangeMinimalVersionExclusiveMaximalVersionInclusive,
        DisabledByPreventDowngradeTitle,
        DisabledByPreventDowngradeDescription,
        MacOSAdministrativePrivilegesRequestHeader,
        FinalizingInstallation,
        MiddleSecondLevelComponent,
        EndSecondLevelComponent,
        NotAllowedSymbolsMessageSpaces,
        NotAllowedSymbolsMessageSymbols,
        NotAllowedSymbolsMessageHybrid,
        PrereqErrorNodeDisabledByDowngrade,
        PrereqErrorDescrNodeDisabledByDowngrade,
        InstallationFailureText,
        InstallationFailureTextSilent,
        RunningInGUIModeNotice,
        PrerequisiteEmptyDirTitle,
        PrerequisiteEmptyDirDescription,
    };
}

bool UserVisibleStringsBase::isValidLiteral(const char* key)
{
    if (key == nullptr) {
        Log::Instance().Write(LogLevel::Error, false,
                              QStringLiteral("UserVisibleStringsBase: Null literal."));
        return false;
    }
    const QString keyText = QString::fromUtf8(key);
    return HasValidSyntax(keyText) && HasOrderedMarkers(keyText);
}

bool UserVisibleStringsBase::hasValidPlaceMarkers(const char* key, const QString& translation)
{
    const QString keyText = QString::fromUtf8(key);
    const qsizetype markerCount = keyText.count(QLatin1Char('%'));
    std::vector<bool> used(static_cast<size_t>(markerCount), false);

    QRegularExpressionMatchIterator markers = TranslationMarkerExpression().globalMatch(translation);
    while (markers.hasNext()) {
        const int number = markers.next().captured(1).toInt();
        if (number < 1) {
            Log::Instance().WriteFormatted(
                LogLevel::Error, false,
                QStringLiteral("UserVisibleStringsBase: String {} has too small place marker value '{}'"),
                Quoted(translation), number);
            return false;
        }
        if (number > markerCount) {
            Log::Instance().WriteFormatted(
                LogLevel::Error, false,
                QStringLiteral(
                    "UserVisibleStringsBase: String {} has too big place marker '{}' value for literal {}"),
                Quoted(translation), number, Quoted(keyText));
            return false;
        }
        used[static_cast<size_t>(number - 1)] = true;
    }
    for (size_t index = 0; index < used.size(); ++index) {
        if (!used[index]) {
            Log::Instance().WriteFormatted(
                LogLevel::Error, false,
                QStringLiteral(
                    "UserVisibleStringsBase: Marker '{}' from literal {} is not found in the string {}"),
                index + 1, Quoted(keyText), Quoted(translation));
            return false;
        }
    }
    return true;
}

} // namespace BramoInstaller::Core
