#include "tests/support/BootstrapperUnitPackage.h"

#include "tests/support/ArchiveBuilder.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestContent.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {

BootstrapperUnit RecordingInstallerUnit(const BootstrapperMachine& machine, int exitCode)
{
    return {QStringLiteral("bramo.installer"),
            QStringLiteral("installer"),
            QStringLiteral("installer"),
            QStringLiteral("installer.json"),
            {{QStringLiteral("installer"), "#!/bin/sh\n" + BootstrapperMachine::RecordingInstallerScript(
                                                               machine.InstallerFolder(), exitCode)},
             {QStringLiteral("share/readme.txt"), "installer readme\n"}},
            QString()};
}

BootstrapperUnit PackageManagerUnit()
{
    return {QStringLiteral("bramo.mervik"),
            QStringLiteral("packagemanager"),
            QStringLiteral("mervik"),
            QStringLiteral("packagemanager.json"),
            {{QStringLiteral("mervik"), "the package manager\n"},
             {QStringLiteral("lib/libPelko.so"), "engine\n"}},
            QString()};
}

QString UnitPackageFolder(const BootstrapperMachine& machine, const BootstrapperUnit& unit)
{
    return machine.ProgramFolder() + QStringLiteral("/packages/") + unit.id + QStringLiteral(",v=3.2.0");
}

QString WriteUnitPackage(BootstrapperMachine& machine, const BootstrapperUnit& unit)
{
    const QString work = machine.Machine().Path(QStringLiteral("work/") + unit.folderName);
    QDir(work).removeRecursively();
    QList<ArchiveItem> items;
    QStringList entries;
    QString programDigest;
    for (auto it = unit.files.cbegin(); it != unit.files.cend(); ++it) {
        items.append(ArchiveItem::File(it.key(), it.value(), 0755));
        WriteFile(work + QLatin1Char('/') + it.key(), it.value());
        QString digest = Sha256HexOfFile(work + QLatin1Char('/') + it.key());
        if (it.key() == unit.mismatchedFile) {
            digest = QString(64, QLatin1Char('0'));
        }
        if (programDigest.isEmpty()) {
            programDigest = digest;
        }
        entries.append(QStringLiteral(R"({"fileName": "%1", "sha256": "%2"})").arg(it.key(), digest));
    }
    const QString manifest = QStringLiteral(R"({"id": "%1", "version": "3.2.0", "type": "%2",
            "payloads": [{"fileName": "%3", "sha256": "%4"}]})")
                                 .arg(unit.id, unit.type, unit.files.firstKey(), programDigest);
    const QString fileList = QStringLiteral(R"({"id": "%1.files", "version": "3.2.0",
            "type": "filelistmanifest", "files": [%2]})")
                                 .arg(unit.id, entries.join(QLatin1Char(',')));
    for (const auto& [name, content] :
         {std::pair{unit.manifestName, manifest}, std::pair{QStringLiteral("filelist.json"), fileList}}) {
        const QString path = work + QLatin1Char('/') + name;
        WriteFile(path, content.toUtf8());
        machine.Sign(path);
        QFile data(path);
        QFile signature(path + QStringLiteral(".sig"));
        if (!data.open(QIODevice::ReadOnly) || !signature.open(QIODevice::ReadOnly)) {
            return QString();
        }
        items.append(ArchiveItem::File(name, data.readAll()));
        items.append(ArchiveItem::File(name + QStringLiteral(".sig"), signature.readAll()));
    }
    const QString folder = UnitPackageFolder(machine, unit);
    const QString archive = folder + QLatin1Char('/') + unit.folderName + QStringLiteral(".tar.gz");
    QDir().mkpath(folder);
    WriteArchive(archive, items);
    return Sha256HexOfFile(archive);
}

bool ServeUnitPackages(BootstrapperMachine& machine, LoopbackHttpServer& server,
                       const BootstrapperUnit& installer, const BootstrapperUnit& mervik,
                       const QByteArray& mervikArchive)
{
    if (!server.IsListening()) {
        ADD_FAILURE() << "the loopback server does not listen";
        return false;
    }
    // The tests run offline; these runs may reach the loopback server only.
    machine.Machine().Environment().Set("BRAMO_SUPPRESS_INTERNET_CONNECTION", "false");
    BootstrapperManifestOptions options;
    options.payloadSha256 = {WriteUnitPackage(machine, installer), WriteUnitPackage(machine, mervik)};
    options.payloadBaseUrl = server.Url(QStringLiteral("/setup/"));
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    server.AddFile(QStringLiteral("/setup/installer.tar.gz"),
                   read(UnitPackageFolder(machine, installer) + QStringLiteral("/installer.tar.gz")));
    server.AddFile(QStringLiteral("/setup/mervik.tar.gz"),
                   mervikArchive.isEmpty()
                       ? read(UnitPackageFolder(machine, mervik) + QStringLiteral("/mervik.tar.gz"))
                       : mervikArchive);
    if (!QDir(machine.ProgramFolder() + QStringLiteral("/packages")).removeRecursively() ||
        !machine.WriteManifest(options)) {
        ADD_FAILURE() << "the served unit packages could not be laid out";
        return false;
    }
    return true;
}

} // namespace BramoInstaller::TestSupport
