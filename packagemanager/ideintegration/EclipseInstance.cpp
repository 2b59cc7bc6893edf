/*
 * Runs the p2 director of one Eclipse executable and keeps the parsed list of installed roots. The
 * queries by id read that stored list and start no process, so after plug-ins change they answer
 * from the old state until ListInstalledRoots runs again. Open has to succeed before the queries
 * mean anything.
 */
#include "packagemanager/ideintegration/EclipseInstance.h"

#include "core/log/Log.h"
#include "core/utils/Process.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::PackageManager::IDEIntegration {

const QStringList& P2DirectorArguments()
{
    static const QStringList arguments{QStringLiteral("-nosplash"), QStringLiteral("-application"),
                                       QStringLiteral("org.eclipse.equinox.p2.director")};
    return arguments;
}

bool EclipseInstance::Open(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        Core::LogError(QStringLiteral("Eclipse executable file '%1' does not exist").arg(path));
        return false;
    }
    // Set before the listing, because ListInstalledRoots starts this very path; it is cleared
    // again below when the listing fails.
    executablePath = QDir::toNativeSeparators(path);
    if (ListInstalledRoots()) {
        return true;
    }
    executablePath.clear();
    installedRoots.clear();
    Core::LogError(QStringLiteral("Failed to fetch plugins installed into Eclipse instance %1").arg(path));
    return false;
}

bool EclipseInstance::ListInstalledRoots()
{
    // Cleared first, so that a failed listing cannot leave the roots of an earlier one behind.
    installedRoots.clear();
    const QStringList arguments = P2DirectorArguments() + QStringList{QStringLiteral("-listInstalledRoots")};
    QString output;
    int exitCode = 0;
    // Two things must hold: the process could be run, and the director itself ended with exit code
    // 0.
    if (Core::Utils::RunProcess(executablePath, arguments, QString(), output, exitCode, -1) != 0 ||
        exitCode != 0) {
        Core::LogError(
            QStringLiteral("Failed to execute %1 with arguments: %2. Exit code: %3. Output: %4")
                .arg(executablePath, arguments.join(QLatin1Char(' ')), QString::number(exitCode), output));
        return false;
    }
    QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The director closes its listing with a line of its own (the time it took), which is no root.
    if (!lines.isEmpty()) {
        lines.removeLast();
    }
    for (const QString& line : lines) {
        const QStringList parts = line.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        // A line such as "org.sample/1.2.0" gives the pair ("org.sample", "1.2.0"); a line without
        // two non-empty parts is passed over. Stored versions are therefore not empty, and an
        // empty answer from GetInstalledVersion means the id is not listed.
        if (parts.size() >= 2) {
            installedRoots.append({parts.at(0), parts.at(1)});
        }
    }
    return true;
}

QString EclipseInstance::GetInstalledVersion(const QString& id) const
{
    for (const auto& root : installedRoots) {
        if (root.first == id) {
            return root.second;
        }
    }
    return QString();
}

bool EclipseInstance::IsInstalled(const QString& id) const
{
    for (const auto& root : installedRoots) {
        if (root.first == id) {
            return true;
        }
    }
    return false;
}

} // namespace BramoInstaller::PackageManager::IDEIntegration
