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
        <source>[GuiMessageWindowUnavailable]</source>
        <translation>The setup window is not available in this version. Run the bootstrapper with --silent or --cli.</translation>
    </message>
</context>
</TS>
