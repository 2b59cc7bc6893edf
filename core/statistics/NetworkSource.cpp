#include "core/statistics/NetworkSource.h"

#include "core/download/OfflineMode.h"
#include "core/log/Log.h"
#include "core/statistics/StatisticsSettings.h"

#include <QHostAddress>
#include <QHostInfo>

namespace BramoInstaller::Core::Stat {

namespace {

const QHostAddress& ProbeAddress()
{
    static const QHostAddress probe(QStringLiteral("127.0.0.2"));
    return probe;
}

bool ResolvesToProbe(const QString& hostName)
{
    if (hostName.isEmpty()) {
        return false;
    }
    const QHostInfo info = QHostInfo::fromName(hostName);
    bool found = false;
    for (const QHostAddress& address : info.addresses()) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol) {
            continue;
        }
        LogInfo(QStringLiteral("ExternalSource: resolved ip: %1 ").arg(address.toString()));
        found = found || address.isEqual(ProbeAddress());
    }
    return found;
}

} // namespace

int ComputeNetworkSource(const QString& localDomainName)
{
    if (DownloadManager::IsInternetConnectionSuppressed()) {
        LogInfo(QStringLiteral(
            "ExternalSource: network source is Unknown because Internet connection is suppressed"));
        return NetworkSourceUnknown;
    }
    // An empty fragment would be contained in every name.
    const QString fragment = StatisticsSettings::InternalDomainFragment();
    if (!fragment.isEmpty() && localDomainName.contains(fragment, Qt::CaseInsensitive)) {
        LogInfo(QStringLiteral("ExternalSource: Source is resolved by domain name => Source is internal"));
        return NetworkSourceInternal;
    }
    if (ResolvesToProbe(StatisticsSettings::InternalHostName())) {
        LogInfo(QStringLiteral(
            "ExternalSource: Source is resolved by internal Bramo host => Source is internal"));
        return NetworkSourceInternal;
    }
    LogInfo(QStringLiteral("ExternalSource: Internal Bramo host isn't resolved => Source is external"));
    return NetworkSourceExternal;
}

int ExternalSource()
{
    // A function-local static is initialised once even when first calls race.
    static const int source = ComputeNetworkSource(QHostInfo::localDomainName());
    return source;
}

bool IsExternalSource()
{
    return ExternalSource() == NetworkSourceExternal;
}

} // namespace BramoInstaller::Core::Stat
