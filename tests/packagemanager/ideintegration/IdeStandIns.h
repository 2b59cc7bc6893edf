#pragma once

#include <QString>
#include <QStringList>

namespace BramoInstaller::TestSupport {

/// An Eclipse installation whose "eclipse" launcher is a script implementing the p2 director's
/// -listInstalledRoots, -u and -repository/-i over a state file of installed roots ("id/version" lines).
/// Every call's arguments are recorded, one line per call. A repository is a folder whose "content" file
/// lists the roots it offers.
class EclipseStandIn
{
public:
    explicit EclipseStandIn(const QString& folder);

    QString Executable() const { return folder + QStringLiteral("/eclipse"); }
    void SetInstalledRoots(const QStringList& roots) const;
    QStringList InstalledRoots() const;
    /// The arguments of each call, joined with single spaces.
    QStringList Calls() const;
    /// Makes install calls naming more than one plug-in fail with exit code 13.
    void FailCombinedInstalls() const;
    /// Writes a repository folder offering the roots.
    static void WriteRepository(const QString& repository, const QStringList& roots);

private:
    QString folder;
};

/// The VSIX installer of a Visual Studio instance folder: a script that records its arguments and ends
/// with the exit code configured for installations or for removals ("/u:" calls).
class VsixInstallerStandIn
{
public:
    /// The installer lies at "<installationPath>/Common7/IDE/VSIXInstaller", or at the given path.
    explicit VsixInstallerStandIn(const QString& installationPath, const QString& executable = QString());

    QString Executable() const { return executable; }
    void SetExitCodes(int install, int remove) const;
    /// The argument lists of the calls, in order.
    QList<QStringList> Calls() const;

private:
    QString executable;
};

} // namespace BramoInstaller::TestSupport
