#include "tests/support/BootstrapperMachine.h"

#include "tests/support/NewestLog.h"
#include "tests/support/RecordingElevation.h"
#include "tests/support/ScriptFile.h"
#include "tests/support/ShippedProgram.h"
#include "tests/support/TestContent.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace BramoInstaller::TestSupport {

namespace {

const QString ProgramName = QStringLiteral("bootstrapper");
const QString RecordedArgumentsName = QStringLiteral("recorded-arguments");
const QString RecordedProxyName = QStringLiteral("recorded-proxy");

// A tool package as the bootstrapper manifest lists it, installed below the user's data folder (the
// machine runs in the user role) or the machine's opt folder.
QString ToolPackage(const QString& id, const QString& type, const QString& folderName, const QString& extra,
                    const QString& sha256)
{
    return QStringLiteral(R"({
            "id": "%1", "version": "3.2.0", "type": "%2", "logFolderPrefix": "%3",
            "installDir": {"linux": {"perMachine": "[SystemDrive]/opt/bramo/%3",
                                     "perUser": "[LocalApplicationData]/bramo/%3"}},
            "installSize": {"installDir": 4096},
            "payloads": [{"fileName": "%3.tar.gz", "url": "https://127.0.0.1:9/setup/%3.tar.gz", "size": 2048,
                          "sha256": "%5"}]%4
        })")
        .arg(id, type, folderName, extra,
             sha256.isEmpty()
                 ? QStringLiteral("d4735e3a265e16eee03f59718b9b5d03019c07d8b6c51f90da3a666eec13ab35")
                 : sha256);
}

QString InstallerPackage(const QString& sha256)
{
    const QString caches = QStringLiteral(
        R"(, "installerCacheLocation": {"perMachine": "/var/cache/bramo/installer", "perUser": "/tmp/installer"},)"
        R"( "downloadCacheLocation": {"perMachine": "/var/cache/bramo/downloads", "perUser": "/tmp/downloads"})");
    return ToolPackage(QStringLiteral("bramo.installer"), QStringLiteral("installer"),
                       QStringLiteral("installer"), caches, sha256);
}

QString PackageManagerPackage(int index, const QString& sha256)
{
    const QString suffix = index == 0 ? QString() : QString::number(index);
    return ToolPackage(QStringLiteral("bramo.mervik") + suffix, QStringLiteral("packagemanager"),
                       QStringLiteral("mervik") + suffix, QString(), sha256);
}

} // namespace

BootstrapperMachine::BootstrapperMachine()
    : authority(machine.Path(QStringLiteral("ca"))), folder(machine.Path(QStringLiteral("program")))
{
    error = PrepareShippedProgram(
        machine, authority, folder,
        {ProgramName, QStringLiteral("libBodrik.so"), QStringLiteral("bootstrapper.en_US.qm")});
    if (!error.isEmpty()) {
        return;
    }
    ready = true;
}

QString BootstrapperMachine::Program() const
{
    return folder + QLatin1Char('/') + ProgramName;
}

QString BootstrapperMachine::ManifestPath() const
{
    return folder + QStringLiteral("/bootstrapper.json");
}

bool BootstrapperMachine::Sign(const QString& file)
{
    return authority.Sign(file, file + QStringLiteral(".sig"));
}

bool BootstrapperMachine::WriteSignedJson(const QString& path, const QByteArray& content)
{
    WriteFile(path, content);
    return Sign(path);
}

bool BootstrapperMachine::WriteManifest(const BootstrapperManifestOptions& options)
{
    QStringList packages;
    for (int i = 0; i < options.packageCount; ++i) {
        const QString sha256 = options.payloadSha256.value(i);
        packages.append(i == 0 ? InstallerPackage(sha256) : PackageManagerPackage(i - 1, sha256));
        if (!options.payloadBaseUrl.isEmpty()) {
            packages.last().replace(QStringLiteral("https://127.0.0.1:9/setup/"), options.payloadBaseUrl);
        }
    }
    const QString programSha256 =
        options.programSha256.isEmpty() ? Sha256HexOfFile(Program()) : options.programSha256;
    const QString manifest =
        QStringLiteral(R"({
    "id": "bramo.bootstrapper", "version": "3.2.0", "type": "bootstrapper", "manifestVersion": "1.0",
    "minimalInstallerVersion": "3.2", "minimalPackageManagerVersion": "3.2",
    "startupProduct": {"id": "%1", "version": "%2", "language": "%3"%7},
    "logFolderPrefix": "BramoSetup",
    "adminRightsRequired": %4,
    "display": {"localized": {"language": "en-us", "title": "Bramo Setup"}},
    "payloads": [{"fileName": "bootstrapper", "url": "https://127.0.0.1:9/setup/bootstrapper", "size": 1,
                  "sha256": "%5"}],
    "packages": [%6],
    "includes": [%8]
})")
            .arg(options.startupProductId, options.startupProductVersion, options.startupProductLanguage,
                 options.adminRightsRequired ? QStringLiteral("true") : QStringLiteral("false"),
                 programSha256, packages.join(QLatin1Char(',')),
                 options.startupProductPackageId.isEmpty()
                     ? QString()
                     : QStringLiteral(R"(, "packageId": "%1")").arg(options.startupProductPackageId),
                 options.includes.join(QLatin1Char(',')));
    return WriteSignedJson(ManifestPath(), manifest.toUtf8());
}

QString BootstrapperMachine::InstallerFolder(bool machineWide) const
{
    return machineWide ? machine.Path(QStringLiteral("opt/bramo/installer"))
                       : machine.UserData() + QStringLiteral("/bramo/installer");
}

QString BootstrapperMachine::PackageManagerFolder() const
{
    return machine.UserData() + QStringLiteral("/bramo/mervik");
}

QByteArray BootstrapperMachine::RecordingInstallerScript(const QString& installerFolder, int exitCode)
{
    return QStringLiteral("printf '%s\\n' \"$@\" > '%1/%2'\n"
                          "printf '%s' \"${BRAMO_PROXY-}\" > '%1/%3'\n"
                          "echo 'recording installer ran'\n"
                          "exit %4")
        .arg(installerFolder, RecordedArgumentsName, RecordedProxyName)
        .arg(exitCode)
        .toUtf8();
}

bool BootstrapperMachine::InstallRecordingInstaller(int exitCode, bool machineWide)
{
    return InstallStandInInstaller(RecordingInstallerScript(InstallerFolder(machineWide), exitCode),
                                   machineWide);
}

bool BootstrapperMachine::InstallStandInInstaller(const QByteArray& body, bool machineWide)
{
    const QString installer = InstallerFolder(machineWide);
    const QString script = installer + QStringLiteral("/installer");
    WriteScript(script, body);
    const QByteArray unitManifest =
        QStringLiteral(R"({"id": "bramo.installer", "version": "3.2.0", "type": "installer",
        "payloads": [{"fileName": "installer", "sha256": "%1"}]})")
            .arg(Sha256HexOfFile(script))
            .toUtf8();
    const QByteArray fileList = QStringLiteral(R"({"id": "bramo.installer.files", "version": "3.2.0",
        "type": "filelistmanifest", "files": [{"fileName": "installer", "sha256": "%1"}]})")
                                    .arg(Sha256HexOfFile(script))
                                    .toUtf8();
    const QString mervik =
        machineWide ? machine.Path(QStringLiteral("opt/bramo/mervik")) : PackageManagerFolder();
    WriteFile(mervik + QStringLiteral("/mervik"), "stand-in package manager\n");
    const QByteArray mervikManifest = QStringLiteral(R"({"id": "bramo.mervik", "version": "3.2.0",
        "type": "packagemanager", "payloads": [{"fileName": "mervik.tar.gz"}]})")
                                          .toUtf8();
    const QByteArray mervikFiles = QStringLiteral(R"({"id": "bramo.mervik.files", "version": "3.2.0",
        "type": "filelistmanifest", "files": [{"fileName": "mervik", "sha256": "%1"}]})")
                                       .arg(Sha256HexOfFile(mervik + QStringLiteral("/mervik")))
                                       .toUtf8();
    return WriteSignedJson(installer + QStringLiteral("/installer.json"), unitManifest) &&
           WriteSignedJson(installer + QStringLiteral("/filelist.json"), fileList) &&
           WriteSignedJson(mervik + QStringLiteral("/packagemanager.json"), mervikManifest) &&
           WriteSignedJson(mervik + QStringLiteral("/filelist.json"), mervikFiles);
}

QStringList BootstrapperMachine::RecordedInstallerArguments(bool machineWide) const
{
    return ReadLines(InstallerFolder(machineWide) + QLatin1Char('/') + RecordedArgumentsName);
}

QString BootstrapperMachine::RecordedInstallerProxy(bool machineWide) const
{
    QFile file(InstallerFolder(machineWide) + QLatin1Char('/') + RecordedProxyName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool BootstrapperMachine::InstallerRan(bool machineWide) const
{
    return QFileInfo::exists(InstallerFolder(machineWide) + QLatin1Char('/') + RecordedArgumentsName);
}

void BootstrapperMachine::UseRecordingElevation(bool grantAdministrator)
{
    TestSupport::UseRecordingElevation(machine, grantAdministrator);
}

QStringList BootstrapperMachine::RecordedElevation() const
{
    return TestSupport::RecordedElevation(machine);
}

ProcessResult BootstrapperMachine::Run(const QStringList& arguments)
{
    return RunProcess(Program(), arguments);
}

QString BootstrapperMachine::LatestLog() const
{
    return NewestMainLogText(machine.Path(QStringLiteral("tmp")), QStringLiteral("bootstrapper"));
}

QString BootstrapperMachine::AllLogs() const
{
    return AllLogsBelow(machine.Path(QStringLiteral("tmp")), QStringLiteral("bootstrapper."));
}

} // namespace BramoInstaller::TestSupport
