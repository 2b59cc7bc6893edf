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
    static constexpr const char* const GuiMessageWindowUnavailable = "[GuiMessageWindowUnavailable]";
};

} // namespace BramoInstaller::Bootstrapper
