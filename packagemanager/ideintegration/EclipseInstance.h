#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace BramoInstaller::PackageManager::IDEIntegration {

/// The arguments every call of Eclipse's p2 director starts with.
const QStringList& P2DirectorArguments();

/// One Eclipse installation, given by its executable, with the roots its p2 director reported installed
/// at the last listing.
class EclipseInstance
{
public:
    /// True when the executable exists and its installed roots were listed.
    bool Open(const QString& executablePath);
    /// Lists the installed roots again; false (with the roots cleared) when the director fails.
    bool ListInstalledRoots();

    QString GetExecutablePath() const { return executablePath; }
    /// Pairs of id and version text, in the order the director printed them.
    QList<QPair<QString, QString>> GetInstalledRoots() const { return installedRoots; }
    /// The version text of the first root with exactly this id; empty when there is none.
    QString GetInstalledVersion(const QString& id) const;
    bool IsInstalled(const QString& id) const;

private:
    QString executablePath;
    QList<QPair<QString, QString>> installedRoots;
};

} // namespace BramoInstaller::PackageManager::IDEIntegration
