#include "core/utils/OperatingSystemInfo.h"

#include <QFile>
#include <QHash>
#include <QSysInfo>

namespace BramoInstaller::Core::Utils {

namespace {

QHash<QString, QString> ReadOsRelease(const QString& explicitPath)
{
    const QStringList candidates = explicitPath.isEmpty() ? QStringList{QStringLiteral("/etc/os-release"),
                                                                        QStringLiteral("/usr/lib/os-release")}
                                                          : QStringList{explicitPath};
    QHash<QString, QString> values;
    for (const QString& candidate : candidates) {
        QFile file(candidate);
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        for (const QByteArray& raw : file.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            const int equals = line.indexOf(QLatin1Char('='));
            if (line.startsWith(QLatin1Char('#')) || equals <= 0) {
                continue;
            }
            QString value = line.mid(equals + 1);
            if (value.size() >= 2 &&
                (value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('\'')))) {
                value = value.mid(1, value.size() - 2);
            }
            values.insert(line.left(equals), value);
        }
        break;
    }
    return values;
}

// os-release ids as the operating-system names of the manifests know them.
QString DistributionName(const QString& id)
{
    static const QHash<QString, QString> known = {
        {QStringLiteral("debian"), QStringLiteral("debian")},
        {QStringLiteral("ubuntu"), QStringLiteral("ubuntu")},
        {QStringLiteral("fedora"), QStringLiteral("fedora")},
        {QStringLiteral("centos"), QStringLiteral("centos")},
        {QStringLiteral("rhel"), QStringLiteral("redhat")},
        {QStringLiteral("sles"), QStringLiteral("sles")},
        {QStringLiteral("opensuse-leap"), QStringLiteral("sles")},
        {QStringLiteral("clear-linux-os"), QStringLiteral("clearlinux")},
        {QStringLiteral("amzn"), QStringLiteral("amazonlinux")},
        {QStringLiteral("kali"), QStringLiteral("kalilinux")},
        {QStringLiteral("rocky"), QStringLiteral("rockylinux")},
    };
    return known.value(id.toLower(), QStringLiteral("unknown"));
}

} // namespace

OperatingSystemInfo::OperatingSystemInfo(const QString& osReleasePath) : osReleasePath(osReleasePath)
{
    Update();
}

void OperatingSystemInfo::Update()
{
    const QHash<QString, QString> release = ReadOsRelease(osReleasePath);
    type = QStringLiteral("Linux");
    kernelVersion = QSysInfo::kernelVersion();
    name = DistributionName(release.value(QStringLiteral("ID")));
    prettyProductName = release.value(QStringLiteral("PRETTY_NAME"), QSysInfo::prettyProductName());
}

} // namespace BramoInstaller::Core::Utils
