#pragma once

#include "tests/support/MervikMachine.h"
#include "tests/support/TextFile.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace BramoInstaller::TestSupport {

/// A signed zip package in a folder of its own on a Mervik machine: "data.zip" holding "bin/tool", the
/// script "action.sh" (appends its second argument as a line to the file named by its first, then exits
/// with its third, 0 by default) and "icon.svg", each a cached payload with its checksum. The manifest's
/// other members come from the caller as JSON text.
class StepPackage
{
public:
    /// extraMembers: JSON members to add to the manifest, e.g. R"("shortcuts": [...])", or empty.
    StepPackage(MervikMachine& machine, const QString& folder, const QString& id,
                const QString& extraMembers);

    QString Folder() const { return folder; }
    QString ManifestPath() const { return folder + QStringLiteral("/manifest.json"); }
    /// Rewrites and signs the manifest with other members.
    void Write(const QString& extraMembers);

private:
    MervikMachine& machine;
    QString folder;
    QString id;
    QString payloads;
};

/// The options of a run that belongs to the installer session id; every run of a session logs into one
/// folder, which keeps the session file.
QStringList SessionArguments(MervikMachine& machine, const QString& id);
/// Runs the complete-session action for the session id with SessionArguments.
ProcessResult CompleteSession(MervikMachine& machine, const QString& id);
/// The session file of id, or the empty text.
QString SessionFile(MervikMachine& machine, const QString& id);

} // namespace BramoInstaller::TestSupport
