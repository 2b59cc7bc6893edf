/*
 * Writes a shell script that takes the package manager's place and reads back what it was called
 * with. Script and reader share one record file, to which each run adds a marker line and then its
 * arguments.
 */
#include "StandInPackageManager.h"

#include "core/utils/FileChecksum.h"
#include "tests/support/ScriptFile.h"
#include "tests/support/TestCheckSum.h"
#include "tests/support/TextFile.h"

#include <QFile>

namespace BramoInstaller::TestSupport {

// The arguments are written with printf and not with echo, which might take one such as "-n" for
// an option of its own. The ending comes last, so a run that crashes is still recorded.
StandInPackageManager::StandInPackageManager(const QString& folder, const QByteArray& ending)
    : path(folder + QStringLiteral("/Mervik")), record(folder + QStringLiteral("/runs.txt"))
{
    // Each run starts with a "--run--" line, then one argument per line.
    WriteScript(path, QByteArray("echo --run-- >> '") + QFile::encodeName(record) +
                          "'\nfor argument in \"$@\"; do printf '%s\\n' \"$argument\" >> '" +
                          QFile::encodeName(record) + "'; done\necho 'stand-in output'\n" + ending);
}

QList<DataModel::CheckSum> StandInPackageManager::Checksums() const
{
    // Hashes the script as it is at the time of the call; a later change makes the result stale.
    return {MakeCheckSum(Core::ChecksumAlgorithm::sha256,
                         Core::Utils::CalculateFileHash(path, QCryptographicHash::Sha256))};
}

bool StandInPackageManager::WasStarted() const
{
    return QFile::exists(record);
}

QList<QStringList> StandInPackageManager::Runs() const
{
    QList<QStringList> runs;
    if (!QFile::exists(record)) {
        return runs;
    }
    for (const QString& line : ReadLines(record)) {
        if (line == QLatin1String("--run--")) {
            runs.append(QStringList());
        } else if (!runs.isEmpty() && !line.isEmpty()) {
            // Empty lines are skipped, so an empty argument does not show up. The lines --run--,
            // a, --run--, b, c give the runs [a] and [b, c].
            runs.last().append(line);
        }
    }
    return runs;
}

QStringList StandInPackageManager::Arguments() const
{
    const QList<QStringList> runs = Runs();
    return runs.isEmpty() ? QStringList() : runs.last();
}

} // namespace BramoInstaller::TestSupport
