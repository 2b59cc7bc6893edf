/*
 * Writes a package's payload files into a folder, together with a signed JSON manifest that lists
 * them by checksum. The constructor makes the files once and keeps their JSON entries; Write
 * combines these with the caller's members, so the manifest can be replaced without touching the
 * files. The free functions tie several runs into one session: SessionArguments names the shared
 * log folder, CompleteSession passes it on, and SessionFile looks there for the result.
 */
#include "tests/support/StepPackage.h"

#include "tests/support/ArchiveBuilder.h"
#include "tests/support/TestContent.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {

namespace {

// printf writes the line as given, where some shells' echo would interpret backslashes. A missing
// or empty third argument gives exit code 0.
const QByteArray Script = "#!/bin/sh\nprintf '%s\\n' \"$2\" >> \"$1\"\nexit ${3:-0}\n";
const QByteArray Icon = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\"/>\n";

} // namespace

StepPackage::StepPackage(MervikMachine& machine, const QString& folder, const QString& id,
                         const QString& extraMembers)
    : machine(machine), folder(folder), id(id)
{
    QDir().mkpath(folder);
    WriteArchive(folder + QStringLiteral("/data.zip"),
                 {ArchiveItem::File(QStringLiteral("bin/tool"), "#!/bin/sh\n", 0755)}, QStringLiteral("zip"),
                 QStringLiteral("none"));
    WriteFile(folder + QStringLiteral("/action.sh"), Script);
    QFile::setPermissions(folder + QStringLiteral("/action.sh"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther);
    WriteFile(folder + QStringLiteral("/icon.svg"), Icon);
    QStringList entries;
    for (const QString& name :
         {QStringLiteral("data.zip"), QStringLiteral("action.sh"), QStringLiteral("icon.svg")}) {
        // The digests come from the files on disk, so this loop has to follow the writes above. A
        // payload changed later no longer matches, since Write reuses these entries.
        entries.append(QStringLiteral(R"({"fileName": "%1", "sha256": "%2", "cache": true})")
                           .arg(name, Sha256HexOfFile(folder + QLatin1Char('/') + name)));
    }
    payloads = entries.join(QStringLiteral(", "));
    Write(extraMembers);
}

void StepPackage::Write(const QString& extraMembers)
{
    // The caller's text is added only after arg() has run, so a "%1" inside it stays as it is.
    QString text = QStringLiteral(R"({"id": "%1", "version": "1.0", "type": "zip", "language": "en-us",
    "payloads": [%2])")
                       .arg(id, payloads);
    // The text has to be complete members without outer braces or a leading or trailing comma:
    // "shortcuts": [] ends the manifest as , "shortcuts": []}. Empty text adds no comma, which
    // JSON would not allow before the brace.
    if (!extraMembers.isEmpty()) {
        text += QStringLiteral(",\n    ") + extraMembers;
    }
    text += QStringLiteral("}\n");
    ASSERT_TRUE(machine.WriteSignedFile(ManifestPath(), text.toUtf8()))
        << machine.Authority().GetError().toStdString();
}

QStringList SessionArguments(MervikMachine& machine, const QString& id)
{
    const QString logs = machine.Machine().Path(QStringLiteral("tmp/session-logs"));
    QDir().mkpath(logs);
    return {QStringLiteral("--session"), id, QStringLiteral("--log-dir"), logs};
}

ProcessResult CompleteSession(MervikMachine& machine, const QString& id)
{
    return machine.Run(QStringList{QStringLiteral("--action"), QStringLiteral("complete-session")} +
                       SessionArguments(machine, id));
}

QString SessionFile(MervikMachine& machine, const QString& id)
{
    // The folder has to stay the one SessionArguments passes as --log-dir. For the id "s1" the
    // file is "s1,v=1.0.json".
    const QString path =
        machine.Machine().Path(QStringLiteral("tmp/session-logs/") + id + QStringLiteral(",v=1.0.json"));
    return QFileInfo::exists(path) ? path : QString();
}

} // namespace BramoInstaller::TestSupport
