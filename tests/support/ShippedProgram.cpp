/*
 * Sets up a temporary machine on which a copied program can run as if shipped, and inspects its
 * logs and its library search path. PrepareShippedProgram and OriginRpathProblem answer with a
 * text that is empty on success, so a test can compare it with the empty string and show the
 * reason otherwise. The environment is changed before the first check, so it stays changed even
 * when preparation reports a failure.
 */
#include "tests/support/ShippedProgram.h"

#include "tests/support/ChildProcess.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace BramoInstaller::TestSupport {

QString PrepareShippedProgram(TempSystemRoot& machine, TestCertificateAuthority& authority,
                              const QString& folder, const QStringList& files)
{
    const QString temporary = machine.Path(QStringLiteral("tmp"));
    // The folder has to exist before TMPDIR names it: QTemporaryDir, for one, does not create a
    // missing parent.
    QDir().mkpath(temporary);
    QDir().mkpath(machine.UserRuntime());
    QDir().mkpath(machine.UserData());
    machine.Environment().Set("TMPDIR", QFile::encodeName(temporary));
    machine.Environment().Set("BRAMO_ROLE", "user");
    // Nothing leaves the machine: every request fails locally.
    machine.Environment().Set("BRAMO_SUPPRESS_INTERNET_CONNECTION", "1");
    machine.Environment().Unset("BRAMO_PROXY");
    machine.Environment().Unset("BRAMO_ELEVATION_COMMAND");
    if (!authority.IsValid()) {
        return QStringLiteral("test CA: ") + authority.GetError();
    }
    if (!QDir().mkpath(folder) || !authority.InstallRoot(machine.TrustDirectory())) {
        return QStringLiteral("cannot prepare the program folder or the trust folder");
    }
    for (const QString& name : files) {
        const QString source = QStringLiteral(BRAMO_PROGRAM_DIR "/") + name;
        // QFile::copy does not overwrite, so a name already present in the folder counts as a
        // failure; files copied before it stay. It takes the permissions along, which keeps a
        // program executable.
        if (!QFile::copy(source, folder + QLatin1Char('/') + name)) {
            return QStringLiteral("cannot copy ") + source;
        }
    }
    return QString();
}

QString AllLogsBelow(const QString& folder, const QString& prefix)
{
    QString text;
    // The prefix becomes part of a wildcard: "setup" finds "setup-1.log" at any depth. The files
    // are joined in the iterator's order, which is not sorted, so don't rely on the order between
    // files.
    QDirIterator it(folder, {prefix + QStringLiteral("*.log")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly)) {
            text += QString::fromUtf8(file.readAll());
        }
    }
    return text;
}

QString OriginRpathProblem(const QString& program)
{
    const ProcessResult result = RunProcess(QStringLiteral("readelf"), {QStringLiteral("-d"), program});
    if (result.exitCode != 0) {
        return QString::fromUtf8(result.standardError);
    }
    const QString dynamic = QString::fromUtf8(result.standardOutput);
    // This matches readelf's exact wording and spacing, and the closing bracket rules out further
    // folders after $ORIGIN. A RUNPATH is refused as well, because the loader searches it only
    // after LD_LIBRARY_PATH and ignores RPATH when it is present.
    if (!dynamic.contains(QStringLiteral("(RPATH)              Library rpath: [$ORIGIN]")) ||
        dynamic.contains(QStringLiteral("(RUNPATH)"))) {
        return dynamic;
    }
    return QString();
}

} // namespace BramoInstaller::TestSupport
