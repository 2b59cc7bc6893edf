#include "tests/support/InstallerMachine.h"

#include "tests/support/NewestLog.h"
#include "tests/support/TestContent.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace BramoInstaller::TestSupport {

namespace {

const QString ProgramName = QStringLiteral("installer");

} // namespace

InstallerMachine::InstallerMachine()
    : authority(machine.Path(QStringLiteral("ca"))), folder(machine.Path(QStringLiteral("program")))
{
    QDir().mkpath(LogRoot());
    QDir().mkpath(machine.UserRuntime());
    QDir().mkpath(machine.UserData());
    machine.Environment().Set("TMPDIR", QFile::encodeName(LogRoot()));
    machine.Environment().Set("BRAMO_ROLE", "user");
    machine.Environment().Set("BRAMO_SUPPRESS_INTERNET_CONNECTION", "1");
    for (const char* name : {"BRAMO_PROXY", "BRAMO_ELEVATION_COMMAND", "DISPLAY", "WAYLAND_DISPLAY",
                             "QT_QPA_PLATFORM", "QT_QUICK_BACKEND"}) {
        machine.Environment().Unset(name);
    }
    if (!authority.IsValid()) {
        error = QStringLiteral("test CA: ") + authority.GetError();
        return;
    }
    if (!QDir().mkpath(folder) || !authority.InstallRoot(machine.TrustDirectory())) {
        error = QStringLiteral("cannot prepare the program folder or the trust folder");
        return;
    }
    for (const QString& name :
         {ProgramName, QStringLiteral("libTavrin.so"), QStringLiteral("inst.en_US.qm")}) {
        const QString source = QStringLiteral(BRAMO_PROGRAM_DIR "/") + name;
        if (!QFile::copy(source, folder + QLatin1Char('/') + name)) {
            error = QStringLiteral("cannot copy ") + source;
            return;
        }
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
                  "payloads": [{"fileName": "Mervik", "url": "https://127.0.0.1:9/setup/Mervik", "size": 1,
                                "sha256": "d4735e3a265e16eee03f59718b9b5d03019c07d8b6c51f90da3a666eec13ab35"}]}]
})")
            .arg(options.logFolderPrefix,
                 options.adminRightsRequired ? QStringLiteral("true") : QStringLiteral("false"),
                 options.executableName, programSha256);
    WriteFile(ManifestPath(), manifest.toUtf8());
    QFile::remove(ManifestPath() + QStringLiteral(".sig"));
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
    return NewestLogText(LogRoot(), QStringLiteral("installer."));
}

QString InstallerMachine::AllLogs() const
{
    QString text;
    QDirIterator it(LogRoot(), {QStringLiteral("installer.*.log")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly)) {
            text += QString::fromUtf8(file.readAll());
        }
    }
    return text;
}

} // namespace BramoInstaller::TestSupport
