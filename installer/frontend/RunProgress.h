#pragma once

#include <QString>
#include <QVariantMap>

namespace BramoInstaller::InstallClient::UI {

/// What the progress page shows of the run now: the operation bar's text and share, and the preparation
/// bar's check or download. It outlives the page, so that a page loaded again in the middle of a run (after
/// the proxy page, say) starts from where the run stands instead of from the beginning.
///
/// The preparation bar shows one measure at a time: an operation's own share until the first file is
/// checked, the file check's share until a download reports, the downloaded amount from then on, and the
/// check again once it is complete and the amount has reached the total. The file check and the download run
/// side by side and report in turns; a bar that followed both would jump between two unrelated fills.
class RunProgress
{
public:
    /// A new run: nothing reported yet.
    void Reset();
    void OperationStarted(const QString& message, double percentage);
    /// No operation runs: the next one waits for its package. The operation bar says that the run is
    /// getting ready, with the share of the operations done.
    void WaitingForPackage(double percentage);
    /// The running operation's own share; the preparation bar shows it only while it shows no file check
    /// and no download.
    void OperationProgress(int percentage);
    void IntegrityChecked(const QString& fileName, int percentage);
    /// A download report; amounts never go back within one download, also when a retried file starts
    /// again below what had been shown.
    void Downloaded(quint64 current, quint64 total, quint64 bytesPerSecond);
    /// The download stopped (failed, lost its connection, or is being retried): there is no speed to show.
    void DownloadStopped();
    /// The run is over; nothing is in progress any more.
    void Ended(bool succeeded);

    /// For the page: "operationMessage" (empty while the run gets ready), "operationPercentage";
    /// "preparation" ("" before any report, "check" or "download"), "preparationFile",
    /// "preparationPercentage", "preparationShowsPercentage", "downloaded", "downloadTotal", "speed"
    /// (size texts, the speed empty when none); "ended" and "succeeded".
    QVariantMap ToMap() const;

private:
    enum class Preparation
    {
        None,
        Check,
        Download
    };

    bool CheckComplete() const { return checkPercentage >= 100; }
    /// The check shows again once it is complete and the download has every byte in, after the last
    /// amount has been shown.
    void SettleOnCheck();
    double PreparationPercentage() const;

    QString operationMessage;
    double operationPercentage = 0.0;
    Preparation shown = Preparation::None;
    int ownPercentage = 0;
    QString checkedFile;
    int checkPercentage = 0;
    quint64 downloaded = 0;
    quint64 downloadTotal = 0;
    quint64 speed = 0;
    bool ended = false;
    bool succeeded = false;
};

} // namespace BramoInstaller::InstallClient::UI
