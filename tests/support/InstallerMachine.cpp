/*
 * Sets up a self-contained machine on which a test can run the shipped installer program. The
 * constructor copies the program into a folder below the machine's root and leaves an error text
 * behind if that fails. A test then calls WriteManifest to place a manifest beside the program,
 * Run to start it, and the log methods to read what it wrote. All paths derive from the one
 * machine object, so nothing here is shared between two instances.
 */
#include "tests/support/InstallerMachine.h"

#include "tests/support/NewestLog.h"
#include "tests/support/ShippedProgram.h"
#include "tests/support/TestContent.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFile>

namespace BramoInstaller::TestSupport {

namespace {

const QString ProgramName = QStringLiteral("installer");

} // namespace

InstallerMachine::InstallerMachine()
    : authority(machine.Path(QStringLiteral("ca"))), folder(machine.Path(QStringLiteral("program")))
{
    // An empty text means success. On failure the constructor returns early, so ready stays false
    // and GetError gives the reason.
    error =
        PrepareShippedProgram(machine, authority, folder,
                              {ProgramName, QStringLiteral("libTavrin.so"), QStringLiteral("inst.en_US.qm")});
    if (!error.isEmpty()) {
        return;
    }
    // No display either, unless a test gives one.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_QUICK_BACKEND"}) {
        // A variable inherited from the desktop running the tests would otherwise give the program
        // a display.
        machine.Environment().Unset(name);
    }
    ready = true;
}

QString InstallerMachine::Program() const
{
    return folder + QLatin1Char('/') + ProgramName;
}

QString InstallerMachine::ManifestPath() const
{
    return folder + QStringLiteral("/installer.json");
}

bool InstallerMachine::WriteManifest(const InstallerManifestOptions& options)
{
    // The checksum is taken from the program as it is now, so a test that changes the program must
    // write the manifest again. It is always that of Program(), even when executableName names
    // another file.
    const QString programSha256 =
        options.programSha256.isEmpty() ? Sha256HexOfFile(Program()) : options.programSha256;
    const QString manifest =
        QStringLiteral(R"({
    "id": "bramo.installer", "version": "4.4.9", "type": "installer",
    "logFolderPrefix": "%1",
    "adminRightsRequired": %2,
    "installerCacheLocation": {"perMachine": "[CommonAppData]/bramo/installer",
                               "perUser": "[LocalApplicationData]/bramo/installer"},
    "downloadCacheLocation": {"perMachine": "[CommonAppData]/bramo/downloads",
                              "perUser": "[LocalApplicationData]/bramo/downloads"},
    "payloads": [{"fileName": "%3", "url": "https://127.0.0.1:9/setup/installer", "size": 1,
                  "sha256": "%4"}],
    "packages": [{"id": "bramo.mervik", "version": "4.4.9", "type": "packagemanager",
                  "dataBaseLocation": {"perMachine": "[CommonApplicationData]/mervik/cache.db",
                                       "perUser": "[CommonApplicationData]/mervik/cache.db"},
                  "payloads": [{"fileName": "Mervik", "url": "https://127.0.0.1:9/setup/Mervik", "size": 1,
                                "sha256": "d4735e3a265e16eee03f59718b9b5d03019c07d8b6c51f90da3a666eec13ab35"}]}]
})")
            .arg(options.logFolderPrefix,
                 options.adminRightsRequired ? QStringLiteral("true") : QStringLiteral("false"),
                 options.executableName, programSha256);
    WriteFile(ManifestPath(), manifest.toUtf8());
    // The old signature belongs to the previous text. Without this removal, a manifest written
    // with signature set to false would still have one beside it.
    QFile::remove(ManifestPath() + QStringLiteral(".sig"));
    // Signing comes last because it covers the file as written. With signature false, Sign is
    // skipped and the result is true.
    return !options.signature || authority.Sign(ManifestPath(), ManifestPath() + QStringLiteral(".sig"));
}

ProcessResult InstallerMachine::Run(const QStringList& arguments)
{
    return RunProcess(Program(), arguments);
}

QString InstallerMachine::LogRoot() const
{
    return machine.Path(QStringLiteral("tmp"));
}

QString InstallerMachine::LatestLog() const
{
    return NewestMainLogText(LogRoot(), QStringLiteral("installer"));
}

QString InstallerMachine::AllLogs() const
{
    return AllLogsBelow(LogRoot(), QStringLiteral("installer."));
}

} // namespace BramoInstaller::TestSupport
