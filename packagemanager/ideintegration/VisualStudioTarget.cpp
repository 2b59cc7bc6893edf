/*
 * Turns what is known of one Visual Studio instance into the pieces of a VSIX installer call: the
 * program, the leading arguments and the edition and year that steer them. The functions keep no
 * state and do not call each other; InstanceArguments takes the edition in the form GetEdition
 * returns.
 */
#include "packagemanager/ideintegration/VisualStudioTarget.h"

#include <QDir>
#include <QPair>

namespace BramoInstaller::PackageManager::IDEIntegration::VisualStudio {

QString GetEdition(const QString& productId)
{
    // The match is case sensitive and the first hit wins; an id with none of the three words gives
    // an empty edition.
    if (productId.contains(QStringLiteral("Enterprise"))) {
        return QStringLiteral("Enterprise");
    }
    if (productId.contains(QStringLiteral("Professional"))) {
        return QStringLiteral("Pro");
    }
    if (productId.contains(QStringLiteral("Community"))) {
        return QStringLiteral("Community");
    }
    return QString();
}

std::optional<Core::Version> GetYear(const QString& installationVersion)
{
    static const QList<QPair<QString, QString>> years{{QStringLiteral("15"), QStringLiteral("2017")},
                                                      {QStringLiteral("16"), QStringLiteral("2019")},
                                                      {QStringLiteral("17"), QStringLiteral("2022")},
                                                      {QStringLiteral("18"), QStringLiteral("2026")}};
    // Two characters cover the majors listed above: "17.9.1" gives "17" and so 2022, while "9.0"
    // gives "9." and finds nothing.
    const QString major = installationVersion.left(2);
    for (const auto& year : years) {
        if (year.first == major) {
            return Core::Version(year.second);
        }
    }
    return std::nullopt;
}

bool ServesYear(const QList<Core::Version>& vsVersions, const Core::Version& year)
{
    // Only an equal version counts, so an empty list serves no instance.
    return vsVersions.contains(year);
}

QString InstallerFor(const Core::Utils::VisualStudioInstance& instance, const QString& sharedInstaller)
{
    if (!sharedInstaller.isEmpty()) {
        return sharedInstaller;
    }
    return QDir::toNativeSeparators(instance.GetInstallationPath() +
                                    QStringLiteral("/Common7/IDE/VSIXInstaller"));
}

QStringList InstanceArguments(const Core::Utils::VisualStudioInstance& instance, const QString& edition)
{
    return {QStringLiteral("/q"),
            QStringLiteral("/appidinstallpath:") +
                QDir::toNativeSeparators(instance.GetInstallationPath() + QLatin1Char('/') +
                                         instance.GetProductPath()),
            QStringLiteral("/appidname:Visual Studio"), QStringLiteral("/skuName:") + edition,
            QStringLiteral("/skuVersion:") + instance.GetInstallationVersion()};
}

} // namespace BramoInstaller::PackageManager::IDEIntegration::VisualStudio
