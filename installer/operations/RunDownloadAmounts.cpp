/*
 * Keeps the latest amounts of each source and sums them anew on each report.
 */
#include "installer/operations/RunDownloadAmounts.h"

namespace BramoInstaller::InstallClient {

void RunDownloadAmounts::Expect(const void* source, quint64 total)
{
    // A zero total adds no entry, and a source that has already reported keeps its figures.
    if (total != 0 && !sources.contains(source)) {
        sources.insert(source, {0, total, 0});
    }
}

RunDownloadAmounts::Amounts RunDownloadAmounts::Report(const void* source, quint64 current, quint64 total,
                                                       quint64 speed)
{
    // Replaces the source's earlier figures: 100 of 100 and 50 of 200 give 150 of 300.
    sources.insert(source, {current, total, speed});
    Amounts all;
    for (const Amounts& amounts : std::as_const(sources)) {
        all.current += amounts.current;
        all.total += amounts.total;
        // A source that has all its bytes moves none any more.
        if (amounts.current < amounts.total) {
            all.speed += amounts.speed;
        }
    }
    return all;
}

} // namespace BramoInstaller::InstallClient
