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
}

void RunProgress::WaitingForPackage(double percentage)
{
    operationMessage.clear();
    operationPercentage = qMax(operationPercentage, percentage);
}

void RunProgress::OperationProgress(int percentage)
{
    preparationPercentage = percentage;
    preparationShowsPercentage = true;
}

void RunProgress::IntegrityChecked(const QString& fileName, int percentage)
{
    preparation = QStringLiteral("check");
    preparationFile = fileName;
    preparationPercentage = percentage;
    preparationShowsPercentage = true;
}

void RunProgress::Downloaded(quint64 current, quint64 total, quint64 bytesPerSecond)
{
    // The check is complete only once every file is there, downloads included: a download report that
    // arrives after it is a late one and says nothing new.
    if (preparation == QLatin1String("check") && preparationPercentage >= 100) {
        return;
    }
    const bool sameDownload = preparation == QLatin1String("download") && total == downloadTotal;
    preparation = QStringLiteral("download");
    downloaded = sameDownload ? qMax(downloaded, current) : current;
    downloadTotal = total;
    speed = downloaded == total ? 0 : bytesPerSecond;
    // Whole percent, as the amounts show it.
    preparationPercentage =
        total == 0 ? 0.0
                   : static_cast<double>(static_cast<qint64>(downloaded) * 100 / static_cast<qint64>(total));
    preparationShowsPercentage = false;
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
}

QVariantMap RunProgress::ToMap() const
{
    const auto size = [](quint64 bytes) {
        return Core::Utils::FormatSize(static_cast<qint64>(bytes));
    };
    return {
        {QStringLiteral("operationMessage"), operationMessage},
        {QStringLiteral("operationPercentage"), operationPercentage},
        {QStringLiteral("preparation"), preparation},
        {QStringLiteral("preparationFile"), preparationFile},
        {QStringLiteral("preparationPercentage"), preparationPercentage},
        {QStringLiteral("preparationShowsPercentage"), preparationShowsPercentage},
        {QStringLiteral("downloaded"), size(downloaded)},
        {QStringLiteral("downloadTotal"), size(downloadTotal)},
        {QStringLiteral("speed"), speed == 0 ? QString() : size(speed)},
        {QStringLiteral("ended"), ended},
        {QStringLiteral("succeeded"), succeeded},
    };
}

} // namespace BramoInstaller::InstallClient::UI
