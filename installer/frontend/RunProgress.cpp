#include "installer/frontend/RunProgress.h"

#include "core/utils/FormatSize.h"

#include <QtGlobal>

namespace BramoInstaller::InstallClient::UI {

void RunProgress::Reset()
{
    *this = RunProgress();
}

void RunProgress::OperationStarted(const QString& message, double percentage)
{
    operationMessage = message;
    operationPercentage = percentage;
    SettleOnCheck();
}

void RunProgress::WaitingForPackage(double percentage)
{
    operationMessage.clear();
    operationPercentage = qMax(operationPercentage, percentage);
}

void RunProgress::OperationProgress(int percentage)
{
    ownPercentage = qMax(ownPercentage, percentage);
}

void RunProgress::IntegrityChecked(const QString& fileName, int percentage)
{
    checkedFile = fileName;
    checkPercentage = qMax(checkPercentage, percentage);
    // Once a download reports, the bar follows it until every file is in and checked: the check is
    // complete only with the collection's downloads, and a download of the run's own (the offline
    // package's bootstrapper) may still be coming in then.
    if (shown != Preparation::Download) {
        shown = Preparation::Check;
    }
    SettleOnCheck();
}

void RunProgress::SettleOnCheck()
{
    if (shown == Preparation::Download && CheckComplete() && downloaded >= downloadTotal) {
        shown = Preparation::Check;
    }
}

void RunProgress::Downloaded(quint64 current, quint64 total, quint64 bytesPerSecond)
{
    // A report of a download that is complete, once the check is complete and has taken over the bar, is a
    // late one and says nothing new; one with bytes still to come is a download that still runs.
    if (CheckComplete() && shown != Preparation::Download && current >= total) {
        return;
    }
    const bool sameDownload = shown == Preparation::Download && total == downloadTotal;
    shown = Preparation::Download;
    downloaded = sameDownload ? qMax(downloaded, current) : current;
    downloadTotal = total;
    speed = downloaded == total ? 0 : bytesPerSecond;
}

void RunProgress::DownloadStopped()
{
    speed = 0;
}

void RunProgress::Ended(bool runSucceeded)
{
    ended = true;
    succeeded = runSucceeded;
    speed = 0;
    if (CheckComplete()) {
        shown = Preparation::Check;
    }
}

double RunProgress::PreparationPercentage() const
{
    switch (shown) {
    case Preparation::Check:
        return checkPercentage;
    case Preparation::Download:
        // Whole percent, as the amounts show it.
        return downloadTotal == 0 ? 0.0
                                  : static_cast<double>(static_cast<qint64>(downloaded) * 100 /
                                                        static_cast<qint64>(downloadTotal));
    case Preparation::None:
        break;
    }
    return ownPercentage;
}

QVariantMap RunProgress::ToMap() const
{
    const auto size = [](quint64 bytes) {
        return Core::Utils::FormatSize(static_cast<qint64>(bytes));
    };
    const QString preparation = shown == Preparation::Check      ? QStringLiteral("check")
                                : shown == Preparation::Download ? QStringLiteral("download")
                                                                 : QString();
    return {
        {QStringLiteral("operationMessage"), operationMessage},
        {QStringLiteral("operationPercentage"), operationPercentage},
        {QStringLiteral("preparation"), preparation},
        {QStringLiteral("preparationFile"), checkedFile},
        {QStringLiteral("preparationPercentage"), PreparationPercentage()},
        {QStringLiteral("preparationShowsPercentage"), shown != Preparation::Download},
        {QStringLiteral("downloaded"), size(downloaded)},
        {QStringLiteral("downloadTotal"), size(downloadTotal)},
        {QStringLiteral("speed"), speed == 0 ? QString() : size(speed)},
        {QStringLiteral("ended"), ended},
        {QStringLiteral("succeeded"), succeeded},
    };
}

} // namespace BramoInstaller::InstallClient::UI
