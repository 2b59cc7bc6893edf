#pragma once

#include <QHash>
#include <QtGlobal>

namespace BramoInstaller::InstallClient {

/// The downloads of one run, each reported on its own (the package collector's, and an operation's own such
/// as the offline package's bootstrapper), as one download: every source counts with its whole size from
/// the start, so the total never grows as the sources begin to report.
class RunDownloadAmounts
{
public:
    struct Amounts
    {
        quint64 current = 0;
        quint64 total = 0;
        quint64 speed = 0;
    };

    /// A source that will download this many bytes and has not reported yet.
    void Expect(const void* source, quint64 total);
    /// The source's latest report; answers the sum over every source.
    Amounts Report(const void* source, quint64 current, quint64 total, quint64 speed);
    void Clear() { sources.clear(); }

private:
    QHash<const void*, Amounts> sources;
};

} // namespace BramoInstaller::InstallClient
