#include "installer/frontend/RunProgress.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <string>
#include <vector>

using namespace BramoInstaller::InstallClient::UI;

namespace {

// What the preparation bar shows: its kind, its fill and its measure ("check 72% hello.zip",
// "download 11% 1.6 KB of 13.8 KB", " 40%" before any file).
QString Bar(const RunProgress& run)
{
    const QVariantMap shown = run.ToMap();
    const QString kind = shown.value(QStringLiteral("preparation")).toString();
    const QString fill = QString::number(shown.value(QStringLiteral("preparationPercentage")).toDouble());
    const QString measure = kind == QLatin1String("download")
                                ? shown.value(QStringLiteral("downloaded")).toString() + " of " +
                                      shown.value(QStringLiteral("downloadTotal")).toString()
                                : shown.value(QStringLiteral("preparationFile")).toString();
    return QStringLiteral("%1 %2% %3").arg(kind, fill, measure).trimmed();
}

struct Report
{
    std::function<void(RunProgress&)> apply;
    const char* shown; // the bar after the report
};

Report Check(const char* file, int percentage, const char* shown)
{
    return {[=](RunProgress& run) { run.IntegrityChecked(QLatin1String(file), percentage); }, shown};
}

Report Download(quint64 current, quint64 total, const char* shown)
{
    return {[=](RunProgress& run) { run.Downloaded(current, total, 100); }, shown};
}

Report Started(const char* message, const char* shown)
{
    return {[=](RunProgress& run) { run.OperationStarted(QLatin1String(message), 50); }, shown};
}

Report Own(int percentage, const char* shown)
{
    return {[=](RunProgress& run) { run.OperationProgress(percentage); }, shown};
}

struct Sequence
{
    const char* name;
    std::vector<Report> reports;
};

void PrintTo(const Sequence& sequence, std::ostream* out)
{
    *out << sequence.name;
}

class RunProgressTest : public ::testing::TestWithParam<Sequence>
{
};

// The file check and the download report in turns while both run; the bar keeps to one of them at a time
// and its fill follows that one alone.
TEST_P(RunProgressTest, ThePreparationBarShowsOneMeasureAtATime)
{
    RunProgress run;
    QStringList shown;
    QStringList expected;
    for (const Report& report : GetParam().reports) {
        report.apply(run);
        shown << Bar(run);
        expected << QLatin1String(report.shown);
    }
    EXPECT_EQ(shown, expected);
}

const Sequence sequences[] = {
    {"CheckAndDownloadInTurns",
     {Check("manifest.json", 40, "check 40% manifest.json"), Check("a.sig", 72, "check 72% a.sig"),
      Download(1638, 14131, "download 11% 1.6 KB of 13.8 KB"),
      Check("hello.zip", 83, "download 11% 1.6 KB of 13.8 KB"),
      Download(5120, 14131, "download 36% 5 KB of 13.8 KB"),
      Check("runtime.msi", 88, "download 36% 5 KB of 13.8 KB"),
      Download(14131, 14131, "download 100% 13.8 KB of 13.8 KB"),
      Check("docs.tgz", 94, "download 100% 13.8 KB of 13.8 KB"),
      Check("docs.tgz", 100, "check 100% docs.tgz"),
      // A report that arrives once everything is checked is a late one.
      Download(14131, 14131, "check 100% docs.tgz")}},
    {"DownloadBeforeAnyCheck",
     {Download(0, 1900, "download 0% 0 Bytes of 1.9 KB"), Check("a.bin", 50, "download 0% 0 Bytes of 1.9 KB"),
      Download(1900, 1900, "download 100% 1.9 KB of 1.9 KB"), Check("b.bin", 100, "check 100% b.bin")}},
    {"AnOperationsOwnShareUntilTheFirstFile",
     {Own(0, "0%"), Own(50, "50%"), Check("a.bin", 10, "check 10% a.bin"), Own(100, "check 10% a.bin"),
      Download(1, 10, "download 10% 1 Bytes of 10 Bytes"), Own(100, "download 10% 1 Bytes of 10 Bytes")}},
    // The offline package's bootstrapper comes in after the payloads are in and checked: the bar follows
    // its bytes, shows the whole amount, and gives way to the check with the next operation.
    {"ADownloadThatOutlastsTheCheck",
     {Download(0, 6000, "download 0% 0 Bytes of 5.9 KB"),
      Download(1000, 6000, "download 16% 1000 Bytes of 5.9 KB"),
      Check("a.bin", 100, "download 16% 1000 Bytes of 5.9 KB"),
      Download(3000, 6000, "download 50% 2.9 KB of 5.9 KB"),
      Download(6000, 6000, "download 100% 5.9 KB of 5.9 KB"), Started("Downloading", "check 100% a.bin"),
      Download(6000, 6000, "check 100% a.bin")}},
    // Nothing of the collection to fetch, so the check is complete at once; the bootstrapper's download
    // still shows.
    {"ADownloadAfterACompleteCheck",
     {Check("a.bin", 100, "check 100% a.bin"), Download(0, 1900, "download 0% 0 Bytes of 1.9 KB"),
      Download(1900, 1900, "download 100% 1.9 KB of 1.9 KB"), Started("Downloading", "check 100% a.bin")}},
    {"ARetriedFileDoesNotTakeTheAmountBack",
     {Download(500, 1000, "download 50% 500 Bytes of 1000 Bytes"),
      Download(300, 1000, "download 50% 500 Bytes of 1000 Bytes"),
      Download(1000, 1000, "download 100% 1000 Bytes of 1000 Bytes")}},
};

INSTANTIATE_TEST_SUITE_P(Reports, RunProgressTest, ::testing::ValuesIn(sequences),
                         [](const ::testing::TestParamInfo<Sequence>& info) { return info.param.name; });

} // namespace
