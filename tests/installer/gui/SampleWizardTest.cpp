// The wizard over the real engine in this process and the sample product of scripts/make-sample-repo.sh,
// from its package folder or over HTTPS from the loopback server, as the installer shipped into a system
// root runs it: what the welcome summary and the customize page show, and what the progress page tells
// while the sample is installed.

#include "core/download/DownloadTimings.h"
#include "core/utils/FormatSize.h"
#include "installer/engine/IInstaller.h"
#include "installer/frontend/QmlLayer.h"
#include "installer/models/ComponentUIModel.h"
#include "installer/models/ComponentsLevelFilterModel.h"
#include "installer/models/ComponentsModel.h"
#include "installer/models/ComponentsSelectionFilterModel.h"
#include "tests/installer/frontend/SampleJobMachine.h"
#include "tests/installer/gui/WizardRun.h"
#include "tests/installer/gui/WizardScenario.h"
#include "tests/support/EventWait.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/XvfbDisplay.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <memory>

namespace BramoInstaller::TestSupport {
namespace {

using InstallClient::UI::ComponentsLevelFilterModel;
using InstallClient::UI::ComponentsModel;
using InstallClient::UI::ComponentsSelectionFilterModel;

const QString PayloadOfDocs = QStringLiteral("/product/bramo.sample.hello.docs/bramo.sample.hello.docs.tgz");
const QString PayloadOfThemes = QStringLiteral("/product/bramo.sample.themes/bramo.sample.themes.cup");

class SampleWizardTest : public ::testing::Test
{
protected:
    // The machine with the sample's repository and the shipped installer and Mervik; over HTTPS the
    // package folder holds the signed package manifest alone and the server has everything else.
    void Prepare(bool overHttps)
    {
        ASSERT_TRUE(machine.IsValid());
        https = overHttps;
        // The loopback server runs its connections in the application's event loop: the wizard's own
        // application object, made here on a display of this test.
        ASSERT_TRUE(display.IsRunning()) << display.GetError().toStdString();
        application.Set("DISPLAY", display.Name().toLocal8Bit());
        application.Set("QT_QPA_PLATFORM", "xcb");
        static int argc = 1;
        static char name[] = "sample-wizard";
        static char* argv[] = {name, nullptr};
        guiApplication = std::make_unique<QGuiApplication>(argc, argv);
        QString prepared;
        if (https) {
            identity = machine.DemoServerIdentity();
            server = std::make_unique<LoopbackHttpServer>(identity);
            ASSERT_TRUE(server->IsListening());
            prepared = machine.PrepareServedInstall(*server, package);
        } else {
            prepared = machine.PrepareDirectInstall();
            package = machine.Work(QStringLiteral("repo/product"));
        }
        ASSERT_TRUE(prepared.isEmpty()) << prepared.toStdString();
        machine.SetInstallerEnvironment(environment, https);
    }

    WizardOutcome Run(const std::function<void(RealEngineExecutor&, QQuickWindow&)>& scenario)
    {
        return Run({QStringLiteral("--action"), QStringLiteral("install"), QStringLiteral("--package-path"),
                    package, QStringLiteral("--product-id"), QStringLiteral("bramo.sample"),
                    QStringLiteral("--product-ver"), QStringLiteral("1.0"), QStringLiteral("--product-lang"),
                    QStringLiteral("en-us")},
                   scenario);
    }
    WizardOutcome Run(const QStringList& arguments,
                      const std::function<void(RealEngineExecutor&, QQuickWindow&)>& scenario)
    {
        return RunRealWizard(arguments, machine.Path(QStringLiteral("opt/bramo-installer/installer.json")),
                             scenario);
    }

    QString Mode() const { return https ? QStringLiteral("https") : QStringLiteral("local"); }

    void TearDown() override
    {
        server.reset();
        guiApplication.reset();
    }

    SampleJobMachine machine;
    XvfbDisplay display{1920, 1080};
    ScopedEnvironment application;
    std::unique_ptr<QGuiApplication> guiApplication;
    std::unique_ptr<LoopbackHttpServer> server;
    LoopbackHttpServer::TlsIdentity identity;
    ScopedEnvironment environment;
    QString package;
    bool https = false;
};

ComponentsLevelFilterModel* TopLevel(QQuickWindow& window)
{
    return InstallerData(window)
        ->property("CurrentProductTopLevelComponents")
        .value<ComponentsLevelFilterModel*>();
}

bool IsSelected(ComponentsLevelFilterModel& cards, int row)
{
    return cards.GetData(row, ComponentsModel::IsSelectedRole).toBool();
}

// From the dashboard to the sample's components page in Modify: the row of the card named `name`, or -1.
int OpenModifyAtCard(QQuickWindow& window, const QString& name)
{
    if (!ChooseActionOnDashboard(window, QStringLiteral("Bramo Sample"),
                                 QStringLiteral("Add/Remove components")) ||
        !WaitForContent(window, QStringLiteral("CustomizeComponents.qml"))) {
        return -1;
    }
    ComponentsLevelFilterModel* cards = TopLevel(window);
    if (cards == nullptr) {
        return -1;
    }
    int found = -1;
    WaitUntil([&] {
        for (int row = 0; row < cards->rowCount(); ++row) {
            if (cards->GetData(row, ComponentsModel::NameRole).toString() == name) {
                found = row;
            }
        }
        return found >= 0;
    });
    return found;
}

// From the welcome page on to the progress page with the recommended installation; the consent page, when
// it comes, is answered no. The download size the welcome page showed is kept in shownSize when given.
bool StartRecommendedInstallation(QQuickWindow& window, QString* shownSize = nullptr)
{
    if (!AcceptLicence(window)) {
        return false;
    }
    if (shownSize != nullptr) {
        *shownSize = InstallerData(window)->property("DownloadTotalSize").toString();
    }
    ClickItem(window, *FindItem(window, QStringLiteral("continueButton")));
    const auto shown = [&](const char* file) {
        return ContentSource(window).endsWith(QLatin1String(file));
    };
    if (!WaitUntil([&] { return shown("Ulvenor.qml") || shown("ProgressOverview.qml"); })) {
        return false;
    }
    if (shown("Ulvenor.qml")) {
        WaitForPageReady(window);
        ClickItem(window, *FindItem(window, QStringLiteral("refuseChoice")));
        QQuickItem* install = FindItem(window, QStringLiteral("installButton"));
        if (!install || !WaitUntil([&] { return install->isEnabled(); })) {
            return false;
        }
        ClickItem(window, *install);
    }
    return WaitForContent(window, QStringLiteral("ProgressOverview.qml"));
}

// An answer that an earlier run kept in the consent file.
struct StoredConsent
{
    const char* name;
    const char* content;
    const char* chosen; // the choice the page starts with
    const char* other;
};

void PrintTo(const StoredConsent& consent, std::ostream* out)
{
    *out << consent.name;
}

class SampleConsentTest : public SampleWizardTest, public ::testing::WithParamInterface<StoredConsent>
{
};

// The consent page of the next run starts with the answer kept, so the installation can go on without it
// being given again.
TEST_P(SampleConsentTest, TheConsentPageStartsWithTheAnswerAnEarlierRunKept)
{
    ASSERT_NO_FATAL_FAILURE(Prepare(false));
    const QString file = machine.Work(QStringLiteral("home/data/bramo/ulvenor"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    QFile consent(file);
    ASSERT_TRUE(consent.open(QIODevice::WriteOnly));
    consent.write(GetParam().content);
    consent.close();
    bool chosen = false;
    bool other = true;
    bool installEnabled = false;
    const WizardOutcome outcome = Run([&](RealEngineExecutor&, QQuickWindow& window) {
        CloseAtEnd closer{window};
        ASSERT_TRUE(AcceptLicence(window));
        ClickItem(window, *FindItem(window, QStringLiteral("continueButton")));
        ASSERT_TRUE(WaitForContent(window, QStringLiteral("Ulvenor.qml")));
        QQuickItem* install = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (install = FindItem(window, QStringLiteral("installButton"))); }));
        QQuickItem* chosenChoice = FindItem(window, QLatin1String(GetParam().chosen));
        QQuickItem* otherChoice = FindItem(window, QLatin1String(GetParam().other));
        ASSERT_NE(chosenChoice, nullptr);
        ASSERT_NE(otherChoice, nullptr);
        chosen = chosenChoice->property("checked").toBool();
        other = otherChoice->property("checked").toBool();
        installEnabled = install->isEnabled();
        SaveScreenshot(window,
                       QStringLiteral("sample-consent-stored-%1").arg(QLatin1String(GetParam().name)));
    });
    ExpectNoQmlWarnings(outcome);
    EXPECT_TRUE(chosen);
    EXPECT_FALSE(other);
    EXPECT_TRUE(installEnabled);
}

INSTANTIATE_TEST_SUITE_P(Answers, SampleConsentTest,
                         ::testing::Values(StoredConsent{"refused", "0", "refuseChoice", "consentChoice"},
                                           StoredConsent{"given", "1", "consentChoice", "refuseChoice"}),
                         [](const ::testing::TestParamInfo<StoredConsent>& info) {
                             return std::string(info.param.name) == "refused" ? "Refused" : "Given";
                         });

class SampleSourceTest : public SampleWizardTest, public ::testing::WithParamInterface<bool>
{
};

// The summary lists the components the recommended installation brings, which are the ones customize
// shows ticked; a card's size is what unticking it takes off the totals.
TEST_P(SampleSourceTest, TheSummaryListsWhatCustomizeTicksAndUntickingACardTakesItsSizeOffTheTotals)
{
    ASSERT_NO_FATAL_FAILURE(Prepare(GetParam()));
    QStringList summary;
    QStringList ticked;
    QStringList changes;
    QStringList cardTexts;
    const WizardOutcome outcome = Run([&](RealEngineExecutor& executor, QQuickWindow& window) {
        CloseAtEnd closer{window};
        InstallClient::IInstaller* engine = executor.Engine();
        ASSERT_TRUE(WaitForContent(window, QStringLiteral("WelcomePage.qml")));
        QQuickItem* list = FindItem(window, QStringLiteral("summaryComponentList"));
        ASSERT_NE(list, nullptr);
        summary = list->property("lines").toStringList();
        // Every line is in sight, not below the edge of its scroll area.
        QQuickItem* view = FindItem(window, QStringLiteral("summaryComponentView"));
        ASSERT_NE(view, nullptr);
        EXPECT_LE(list->height(), view->height()) << summary.join(' ').toStdString();
        SaveScreenshot(window, QStringLiteral("sample-summary-") + Mode());

        ASSERT_TRUE(AcceptLicence(window));
        ClickItem(window, *FindItem(window, QStringLiteral("customizeButton")));
        ASSERT_TRUE(WaitForContent(window, QStringLiteral("CustomizeComponents.qml")));
        ComponentsLevelFilterModel* cards = TopLevel(window);
        ASSERT_NE(cards, nullptr);
        for (int row = 0; row < cards->rowCount(); ++row) {
            if (IsSelected(*cards, row)) {
                ticked << QStringLiteral("\u2022 %1 (%2)")
                              .arg(cards->GetData(row, ComponentsModel::WhatsIncludedTitleRole).toString(),
                                   cards->GetData(row, ComponentsModel::ComponentVersionRole).toString());
            }
        }
        SaveScreenshot(window, QStringLiteral("sample-customize-") + Mode());

        for (int row = 0; row < cards->rowCount(); ++row) {
            if (!IsSelected(*cards, row) ||
                cards->GetData(row, ComponentsModel::IsTopLevelByRequiredRole).toBool()) {
                continue;
            }
            const InstallClient::ComponentUIModel* card = cards->GetComponent(row);
            ASSERT_NE(card, nullptr);
            const qint64 cardInstalled = card->GetInclusiveInstalledBytes();
            const qint64 cardDownloaded = card->GetInclusiveDownloadedBytes();
            const qint64 installedBefore = engine->GetInstallationSize();
            const qint64 downloadedBefore = engine->GetDownloadSize();
            QQuickItem* properties = FindItem(window, QStringLiteral("componentProperties%1").arg(row));
            ASSERT_NE(properties, nullptr);
            cardTexts << properties->property("text").toString();
            QQuickItem* box = FindItem(window, QStringLiteral("componentCheckBox%1").arg(row));
            ASSERT_NE(box, nullptr);
            ClickItem(window, *box);
            ASSERT_TRUE(WaitUntil([&] { return !IsSelected(*cards, row); })) << card->GetName().toStdString();
            WaitForPageReady(window);
            // The totals follow the selection once the engine has worked the change through; a loaded
            // machine can show the card unticked before. What they fell by is checked below.
            WaitUntil([&] {
                return installedBefore - engine->GetInstallationSize() == cardInstalled &&
                       downloadedBefore - engine->GetDownloadSize() == cardDownloaded;
            });
            SaveScreenshot(window, QStringLiteral("sample-customize-%1-unticked-%2").arg(Mode()).arg(row));
            changes << QStringLiteral("%1: card %2 / %3, totals fell by %4 / %5 | %6")
                           .arg(card->GetName())
                           .arg(cardInstalled)
                           .arg(cardDownloaded)
                           .arg(installedBefore - engine->GetInstallationSize())
                           .arg(downloadedBefore - engine->GetDownloadSize())
                           .arg(cardTexts.last());
            ClickItem(window, *box);
            ASSERT_TRUE(WaitUntil([&] { return IsSelected(*cards, row); })) << card->GetName().toStdString();
            // Ticked again, the card brings the totals back to where they were before the next card's turn.
            ASSERT_TRUE(WaitUntil([&] {
                return engine->GetInstallationSize() == installedBefore &&
                       engine->GetDownloadSize() == downloadedBefore;
            })) << card->GetName().toStdString();
        }
    });
    ExpectNoQmlWarnings(outcome);
    EXPECT_EQ(summary, ticked);
    EXPECT_EQ(summary, (QStringList{QStringLiteral("\u2022 Hello documentation (1.0)"),
                                    QStringLiteral("\u2022 Hello themes (1.0)")}));
    ASSERT_EQ(changes.size(), 2);
    for (const QString& change : changes) {
        const QRegularExpressionMatch numbers =
            QRegularExpression(QStringLiteral("card (\\d+) / (\\d+), totals fell by (\\d+) / (\\d+)"))
                .match(change);
        ASSERT_TRUE(numbers.hasMatch()) << change.toStdString();
        EXPECT_EQ(numbers.captured(1), numbers.captured(3)) << change.toStdString();
        EXPECT_EQ(numbers.captured(2), numbers.captured(4)) << change.toStdString();
        // The card's line names every share that unticking it takes off: the download too, when there is one.
        const qint64 downloaded = numbers.captured(2).toLongLong();
        const QString sizes = Core::Utils::FormatSize(numbers.captured(1).toLongLong()) +
                              (downloaded == 0 ? QString() : " + " + Core::Utils::FormatSize(downloaded));
        EXPECT_TRUE(change.endsWith(QStringLiteral("1.0 | ") + sizes)) << change.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, SampleSourceTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "OverHttps" : "FromThePackageFolder";
                         });

struct ContentFault
{
    const char* name;
    bool missing; // else served with other bytes than its checksum says
};

void PrintTo(const ContentFault& fault, std::ostream* out)
{
    *out << fault.name;
}

class StartFailureTest : public SampleWizardTest, public ::testing::WithParamInterface<ContentFault>
{
};

// The served product's content manifest cannot be had as the window starts: the server answers 404 for
// it, or sends bytes that its checksum in the package manifest refuses. The window opens on the failure
// page, which gives every line of the reason once and names the address the server answered for.
TEST_P(StartFailureTest, TheFailurePageGivesTheReasonOnceAndWhatTheServerAnswered)
{
    ASSERT_NO_FATAL_FAILURE(Prepare(true));
    const QString content = QStringLiteral("/product/content.json");
    if (GetParam().missing) {
        server->RemoveFile(content);
    } else {
        QFile served(machine.Work(QStringLiteral("repo/product/content.json")));
        ASSERT_TRUE(served.open(QIODevice::ReadOnly));
        server->AddFile(content, served.readAll() + "\n");
    }
    QStringList errors;
    const WizardOutcome outcome = Run([&](RealEngineExecutor&, QQuickWindow& window) {
        CloseAtEnd closer{window};
        ASSERT_TRUE(WaitForContent(window, QStringLiteral("InstallationFail.qml")));
        auto* data = qobject_cast<InstallClient::UI::QmlLayer*>(InstallerData(window));
        ASSERT_NE(data, nullptr);
        errors = data->GetUserErrors();
        SaveScreenshot(window, QStringLiteral("start-failure-content-") + QLatin1String(GetParam().name));
    });
    ExpectNoQmlWarnings(outcome);
    const std::string shown = errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_GT(errors.size(), 1) << shown;
    for (const QString& line : errors) {
        EXPECT_EQ(errors.count(line), 1) << line.toStdString() << "\n" << shown;
    }
    const QString url = server->Url(content);
    const QString answer = GetParam().missing ? QStringLiteral("404") : QStringLiteral("checksum");
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const QString& line) {
        return line.contains(url) && line.contains(answer, Qt::CaseInsensitive);
    })) << shown;
}

INSTANTIATE_TEST_SUITE_P(Faults, StartFailureTest,
                         ::testing::Values(ContentFault{"missing", true}, ContentFault{"tampered", false}),
                         [](const ::testing::TestParamInfo<ContentFault>& info) {
                             return std::string(info.param.name);
                         });

// Every "Installing N of M" counts the rows of the list and names the row the spinner sits on, and N
// goes up as the rows are worked on.
TEST_F(SampleWizardTest, TheProgressCountsTheListedComponentsAndNamesTheOneTheSpinnerSitsOn)
{
    ASSERT_NO_FATAL_FAILURE(Prepare(false));
    QStringList seen;
    const WizardOutcome outcome = Run([&](RealEngineExecutor&, QQuickWindow& window) {
        CloseAtEnd closer{window};
        auto* data = qobject_cast<InstallClient::UI::QmlLayer*>(InstallerData(window));
        ASSERT_NE(data, nullptr);
        ComponentsSelectionFilterModel* rows = data->SelectedComponents();
        ASSERT_NE(rows, nullptr);
        bool shot = false;
        // Read when the bar's text changes, as the page shows it then.
        QObject::connect(data, &InstallClient::UI::QmlLayer::installOperationMessageChanged, &window,
                         [&, rows](const QString& message) {
                             QStringList running;
                             for (int row = 0; row < rows->rowCount(); ++row) {
                                 const QModelIndex index = rows->index(row, 0);
                                 if (index.data(ComponentsModel::IsBeingInstalledRole).toBool()) {
                                     running << index.data(ComponentsModel::NameRole).toString();
                                 }
                             }
                             seen << QStringLiteral("%1 | rows %2 | spinner %3")
                                         .arg(message)
                                         .arg(rows->rowCount())
                                         .arg(running.join(QLatin1Char(',')));
                             if (!shot && message.startsWith(QLatin1String("Installing 2 of"))) {
                                 shot = true;
                                 // Once the spinner has turned up on its row; the row is installed for
                                 // longer than that.
                                 QTimer::singleShot(300, &window, [&window] {
                                     QDir().mkpath(QStringLiteral(BRAMO_SCREENSHOT_DIR));
                                     window.grabWindow().save(QStringLiteral(
                                         BRAMO_SCREENSHOT_DIR "/sample-progress-second-row.png"));
                                 });
                             }
                         });
        ASSERT_TRUE(StartRecommendedInstallation(window));
        ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "SuccessPopup"); }))
            << seen.join('\n').toStdString();
        SaveScreenshot(window, QStringLiteral("sample-progress-completed"));
    });
    ExpectNoQmlWarnings(outcome);
    const QString all = seen.join(QLatin1Char('\n'));
    const QRegularExpression counted(
        QStringLiteral("^Installing (\\d+) of (\\d+): (.+) \\| rows (\\d+) \\| spinner (.*)$"));
    int last = 0;
    QStringList names;
    for (const QString& line : seen) {
        const QRegularExpressionMatch match = counted.match(line);
        if (!match.hasMatch()) {
            continue;
        }
        EXPECT_EQ(match.captured(2), match.captured(4)) << line.toStdString();
        EXPECT_EQ(match.captured(3), match.captured(5)) << line.toStdString();
        EXPECT_GE(match.captured(1).toInt(), last) << all.toStdString();
        last = match.captured(1).toInt();
        if (!names.contains(match.captured(3))) {
            names << match.captured(3);
        }
    }
    // Both listed components are counted, the one worked on first as 1.
    EXPECT_EQ(last, 2) << all.toStdString();
    EXPECT_EQ(names.size(), 2) << all.toStdString();
}

// A payload whose download breaks off is fetched again after the retry interval; meanwhile the progress page
// says that it retries, and the note goes once the download is under way again.
TEST_F(SampleWizardTest, WhileAFailedDownloadIsRetriedTheProgressPageSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(Prepare(true));
    server->SetFault(PayloadOfDocs, HttpFault::CloseEarly, 1);
    bool noted = false;
    const WizardOutcome outcome = Run([&](RealEngineExecutor&, QQuickWindow& window) {
        CloseAtEnd closer{window};
        ASSERT_TRUE(StartRecommendedInstallation(window));
        QQuickItem* note = FindItem(window, QStringLiteral("retryNote"));
        ASSERT_NE(note, nullptr);
        EXPECT_FALSE(note->isVisible());
        noted = WaitUntil([&] { return note->isVisible() || PopupVisible(window, "SuccessPopup"); }) &&
                note->isVisible();
        ASSERT_TRUE(noted) << "no retry note";
        EXPECT_EQ(note->property("text").toString(),
                  QStringLiteral("The download was interrupted. Retrying..."));
        SaveScreenshot(window, QStringLiteral("sample-progress-retrying"));
        ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "SuccessPopup"); }));
        EXPECT_FALSE(note->isVisible());
    });
    ExpectNoQmlWarnings(outcome);
    EXPECT_GE(server->CountRequests("GET", PayloadOfDocs), 2);
}

// What the progress page shows at one moment, one line: "operation | preparation | spinner".
QString PageState(QQuickWindow& window)
{
    QStringList parts;
    for (const char* bar : {"operationBar", "preparationBar"}) {
        QQuickItem* item = FindItem(window, QLatin1String(bar));
        parts << (item && item->isVisible()
                      ? item->property("leftText").toString() + ' ' + item->property("rightText").toString()
                      : QStringLiteral("-"));
    }
    QQuickItem* list = FindItem(window, QStringLiteral("operationList"));
    const bool spinning =
        list && FindItemWhere(list, [](QQuickItem* item) {
                    return item->objectName() == QLatin1String("operationRunning") && item->isVisible();
                }) != nullptr;
    parts << (spinning ? QStringLiteral("spinner") : QStringLiteral("still"));
    return parts.join(QStringLiteral(" | "));
}

/// One bar as the page shows it.
struct BarFrame
{
    QString left;
    QString right;
    double fill = 0.0;
    bool operator==(const BarFrame& other) const
    {
        return left == other.left && right == other.right && fill == other.fill;
    }
};

BarFrame BarOf(QQuickWindow& window, const char* name)
{
    QQuickItem* item = FindItem(window, QLatin1String(name));
    if (!item || !item->isVisible()) {
        return {};
    }
    return {item->property("leftText").toString(), item->property("rightText").toString(),
            item->property("progressPercentage").toDouble()};
}

/// Both bars at one moment.
struct Frame
{
    BarFrame operation;
    BarFrame preparation;
    bool operator==(const Frame& other) const
    {
        return operation == other.operation && preparation == other.preparation;
    }
};

/// Every change of the page's state while it lives, in order; the bars also at every report of the run's
/// progress, which the page has taken in by then, so that no state is missed between two looks.
struct PageStates
{
    PageStates(QQuickWindow& window)
    {
        QObject::connect(&timer, &QTimer::timeout, &window, [this, &window] { Look(window); });
        // The page's bindings are told of a change before any connection made from C++.
        if (auto* layer = qobject_cast<InstallClient::UI::QmlLayer*>(InstallerData(window))) {
            QObject::connect(layer, &InstallClient::UI::QmlLayer::runProgressChanged, &window,
                             [this, &window] { Look(window); });
        }
        timer.start(20);
    }
    void Look(QQuickWindow& window)
    {
        const QString now = PageState(window);
        if (seen.isEmpty() || seen.last() != now) {
            seen << now;
        }
        const Frame frame{BarOf(window, "operationBar"), BarOf(window, "preparationBar")};
        if (frames.isEmpty() || !(frames.last() == frame)) {
            frames << frame;
        }
    }
    QTimer timer;
    QStringList seen;
    QList<Frame> frames;
};

// The amount in bytes of a size text ("3.4 KB"), as near as the text says.
double Bytes(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    const double number = parts.value(0).toDouble();
    const QString unit = parts.value(1);
    return unit == QLatin1String("KB")   ? number * 1024
           : unit == QLatin1String("MB") ? number * 1048576
                                         : number;
}

// What a bar measures, told by its label.
enum class Measure
{
    Other, // getting ready, or an operation's own text
    Check,
    Download
};

Measure MeasureOf(const BarFrame& bar)
{
    if (bar.left.startsWith(QLatin1String("Downloaded "))) {
        return Measure::Download;
    }
    if (bar.left.startsWith(QLatin1String("Checking file integrity")) ||
        bar.left == QLatin1String("Integrity check complete")) {
        return Measure::Check;
    }
    return Measure::Other;
}

// The fill that the bar's texts stand for: the amount's share of the total, or the percentage at the right.
double FillOfTexts(const BarFrame& bar)
{
    static const QRegularExpression amounts(QStringLiteral("Downloaded (\\S+ \\S+) of (\\S+ \\S+)"));
    const QRegularExpressionMatch amount = amounts.match(bar.left);
    if (amount.hasMatch()) {
        const double total = Bytes(amount.captured(2));
        return total == 0 ? 0.0 : Bytes(amount.captured(1)) * 100 / total;
    }
    QString right = bar.right;
    return right.remove(QLatin1Char('%')).toDouble();
}

// One bar over every frame of a run: its fill is what its texts say, it never goes down while the bar
// measures the same thing, once it shows the download it shows nothing else until the check is complete,
// and no speed is below nothing.
void ExpectOneMeasure(const QList<BarFrame>& frames, const QString& all)
{
    const BarFrame* previous = nullptr;
    bool downloadShown = false;
    for (const BarFrame& bar : frames) {
        if (bar.left.isEmpty()) {
            previous = nullptr;
            continue;
        }
        const Measure measure = MeasureOf(bar);
        EXPECT_FALSE(bar.right.startsWith(QLatin1Char('-')))
            << bar.right.toStdString() << " " << all.toStdString();
        // The amounts are rounded to a tenth of their unit and the fill to a whole percent.
        EXPECT_NEAR(bar.fill, FillOfTexts(bar), 2.0) << bar.left.toStdString() << " " << all.toStdString();
        if (previous && MeasureOf(*previous) == measure) {
            EXPECT_GE(bar.fill, previous->fill) << bar.left.toStdString() << " " << all.toStdString();
        }
        if (downloadShown) {
            EXPECT_TRUE(measure == Measure::Download || bar.left == QLatin1String("Integrity check complete"))
                << bar.left.toStdString() << " " << all.toStdString();
        }
        downloadShown = downloadShown || measure == Measure::Download;
        previous = &bar;
    }
}

QString Describe(const QList<Frame>& frames)
{
    QStringList lines;
    for (const Frame& frame : frames) {
        lines << QStringLiteral("%1 %2 [%3] | %4 %5 [%6]")
                     .arg(frame.operation.left, frame.operation.right)
                     .arg(frame.operation.fill)
                     .arg(frame.preparation.left, frame.preparation.right)
                     .arg(frame.preparation.fill);
    }
    return lines.join(QLatin1Char('\n'));
}

// The last amount the bar shows before the check takes over has every byte in.
void ExpectTheLastAmountWhole(const QList<BarFrame>& preparation, const QString& described)
{
    QString lastAmount;
    for (const BarFrame& bar : preparation) {
        if (bar.left == QLatin1String("Integrity check complete")) {
            break;
        }
        if (MeasureOf(bar) == Measure::Download) {
            lastAmount = bar.left;
        }
    }
    const QRegularExpressionMatch last =
        QRegularExpression(QStringLiteral("Downloaded (\\S+ \\S+) of (\\S+ \\S+)")).match(lastAmount);
    EXPECT_TRUE(lastAmount.isEmpty() || (last.hasMatch() && last.captured(1) == last.captured(2)))
        << described.toStdString();
}

// The totals of the amounts the page showed ("13.8 KB" of "Downloaded 2.2 KB of 13.8 KB"), each once.
QSet<QString> DownloadTotals(const QStringList& seen)
{
    static const QRegularExpression downloaded(QStringLiteral("Downloaded (\\S+ \\S+) of (\\S+ \\S+)"));
    QSet<QString> totals;
    for (const QString& line : seen) {
        const QRegularExpressionMatch amount = downloaded.match(line);
        if (amount.hasMatch()) {
            totals.insert(amount.captured(2));
        }
    }
    return totals;
}

// The preparation bar of every frame.
QList<BarFrame> PreparationBars(const QList<Frame>& frames)
{
    QList<BarFrame> bars;
    for (const Frame& frame : frames) {
        bars << frame.preparation;
    }
    return bars;
}

// Once the run's popup is up: the page's states and frames so far, the last one included.
void KeepStates(PageStates& states, QQuickWindow& window, QStringList& seen, QList<Frame>& frames)
{
    EXPECT_TRUE(WaitUntil([&] { return PopupVisible(window, "SuccessPopup"); }))
        << states.seen.join('\n').toStdString();
    states.Look(window);
    seen = states.seen;
    frames = states.frames;
}

// From a slow server, with one payload that breaks off once: while the run waits for its downloads the
// operation bar says so and no component is marked as being installed; the integrity check is complete
// only once the downloads are; the amount downloaded never goes back and reaches the total before the
// check takes over; the total is the download size the welcome page showed from the first amount on;
// each bar shows one measure at a time; and once the run is over nothing shows as running.
TEST_F(SampleWizardTest, WhileTheDownloadsComeInTheBarsTellWhatRunsNow)
{
    ASSERT_NO_FATAL_FAILURE(Prepare(true));
    server->SetResponseDelay(1500);
    server->SetFault(PayloadOfDocs, HttpFault::CloseEarly, 1);
    QStringList seen;
    QList<Frame> frames;
    bool sawTheWait = false;
    QString shownSize;
    const WizardOutcome outcome = Run([&](RealEngineExecutor&, QQuickWindow& window) {
        CloseAtEnd closer{window};
        PageStates states(window);
        ASSERT_TRUE(StartRecommendedInstallation(window, &shownSize));
        // On a busy machine the payloads can all be in before an operation has to wait for one: the rules
        // below hold over whatever the page showed.
        const auto waitsForDownload = [&] {
            return states.seen.last().startsWith(QLatin1String("Preparing... ")) &&
                   states.seen.last().contains(QLatin1String("Downloaded"));
        };
        ASSERT_TRUE(WaitUntil([&] { return waitsForDownload() || PopupVisible(window, "SuccessPopup"); }))
            << states.seen.join('\n').toStdString();
        sawTheWait = waitsForDownload();
        if (sawTheWait) {
            SaveScreenshot(window, QStringLiteral("sample-progress-waiting-for-download"));
        }
        ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "SuccessPopup"); }))
            << states.seen.join('\n').toStdString();
        WaitForPageReady(window);
        SaveScreenshot(window, QStringLiteral("sample-progress-over"));
        EXPECT_FALSE(ItemVisible(window, QStringLiteral("cancelButton")));
        seen = states.seen;
        seen << PageState(window);
        states.Look(window);
        frames = states.frames;
    });
    ExpectNoQmlWarnings(outcome);
    const QString all = seen.join(QLatin1Char('\n'));
    const QString described = Describe(frames);
    QList<BarFrame> operation;
    QList<BarFrame> preparation;
    for (const Frame& frame : std::as_const(frames)) {
        operation << frame.operation;
        preparation << frame.preparation;
    }
    ExpectOneMeasure(operation, described);
    ExpectOneMeasure(preparation, described);
    ExpectTheLastAmountWhole(preparation, described);
    const QRegularExpression downloaded(QStringLiteral("Downloaded (\\S+ \\S+) of (\\S+ \\S+)"));
    QHash<QString, double> shown; // the most shown so far, by total
    bool checkComplete = false;
    for (const QString& line : seen) {
        if (line.startsWith(QLatin1String("Preparing... "))) {
            EXPECT_TRUE(line.endsWith(QLatin1String("still"))) << all.toStdString();
        }
        const QRegularExpressionMatch amount = downloaded.match(line);
        if (amount.hasMatch()) {
            // Nothing is still being downloaded once the check says it is complete.
            EXPECT_FALSE(checkComplete) << all.toStdString();
            const double bytes = Bytes(amount.captured(1));
            EXPECT_GE(bytes, shown.value(amount.captured(2))) << all.toStdString();
            shown[amount.captured(2)] = qMax(bytes, shown.value(amount.captured(2)));
        }
        checkComplete = checkComplete || line.contains(QLatin1String("Integrity check complete"));
    }
    // A run that waited for a download showed how much had come, of the whole download.
    EXPECT_TRUE(!sawTheWait || !shown.isEmpty()) << all.toStdString();
    EXPECT_TRUE(shown.isEmpty() || DownloadTotals(seen) == QSet<QString>{shownSize})
        << "shown " << shownSize.toStdString() << "\n"
        << all.toStdString();
    // The last file to be checked is one of the downloaded ones.
    EXPECT_TRUE(seen.last().contains(QLatin1String("| Integrity check complete 100% |")))
        << all.toStdString();
    EXPECT_TRUE(seen.last().endsWith(QLatin1String("still"))) << all.toStdString();
}

// The themes' payload refused by the server (404) until the user retries: the amount's total counts it
// from the first amount on, while the run waits for the retry and after it, and is the download size the
// welcome page showed; the bar's fill never goes back.
TEST_F(SampleWizardTest, TheDownloadTotalCountsAFileTheServerRefusesUntilItIsRetried)
{
    ASSERT_NO_FATAL_FAILURE(Prepare(true));
    using Core::DownloadManager::DownloadTimings;
    DownloadTimings::SetRetryInterval(50);
    struct ProductTimings
    {
        ~ProductTimings() { DownloadTimings::Reset(); }
    } productTimings;
    server->SetResponseDelay(300);
    // Refused until the question comes; the user's retry then finds it.
    server->SetFault(PayloadOfThemes, HttpFault::NotFoundOnHead);
    QString shownSize;
    QStringList seen;
    QList<Frame> frames;
    const WizardOutcome outcome = Run([&](RealEngineExecutor&, QQuickWindow& window) {
        CloseAtEnd closer{window};
        PageStates states(window);
        ASSERT_TRUE(StartRecommendedInstallation(window, &shownSize));
        ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "DownloadRetryPopup"); }))
            << states.seen.join('\n').toStdString();
        WaitForPageReady(window);
        SaveScreenshot(window, QStringLiteral("sample-progress-refused-file"));
        server->SetFault(PayloadOfThemes, HttpFault::None, 0);
        QQuickItem* retry = FindItemWithText(window, QStringLiteral("Retry"));
        ASSERT_NE(retry, nullptr);
        ClickItem(window, *retry);
        KeepStates(states, window, seen, frames);
    });
    ExpectNoQmlWarnings(outcome);
    const QString described = Describe(frames);
    const QList<BarFrame> preparation = PreparationBars(frames);
    ExpectOneMeasure(preparation, described);
    ExpectTheLastAmountWhole(preparation, described);
    EXPECT_EQ(DownloadTotals(seen), QSet<QString>{shownSize}) << "shown " << shownSize.toStdString() << "\n"
                                                              << described.toStdString();
    EXPECT_GE(server->CountRequests("GET", PayloadOfThemes), 1);
}

// The run's cancel button, then "Cancel and revert" in the question, until the popup that tells the end.
void CancelAndRevert(QQuickWindow& window, QQuickItem& cancel)
{
    ClickItem(window, cancel);
    ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "ExitConfirmationPopup"); }));
    QQuickItem* revert = FindItemWithText(window, QStringLiteral("Cancel and revert"));
    ASSERT_NE(revert, nullptr);
    ClickItem(window, *revert);
    ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "SuccessPopup"); }));
    WaitForPageReady(window);
}

// Cancelled while the downloads come in, the page behind the popup no longer says that the installation is
// in progress nor shows the rollback's bar, a spinner or the cancel button.
TEST_F(SampleWizardTest, ACancelledRunShowsNothingInProgressBehindItsPopup)
{
    ASSERT_NO_FATAL_FAILURE(Prepare(true));
    server->SetResponseDelay(1500);
    const WizardOutcome outcome = Run([&](RealEngineExecutor&, QQuickWindow& window) {
        CloseAtEnd closer{window};
        ASSERT_TRUE(StartRecommendedInstallation(window));
        QQuickItem* cancel = FindItem(window, QStringLiteral("cancelButton"));
        ASSERT_NE(cancel, nullptr);
        // Once the run has begun, the question is the one about cancelling it.
        ASSERT_TRUE(WaitUntil([&] {
            return cancel->isEnabled() && InstallerData(window)->property("InstallActionInProgress").toBool();
        }));
        ASSERT_NO_FATAL_FAILURE(CancelAndRevert(window, *cancel));
        SaveScreenshot(window, QStringLiteral("sample-progress-cancelled"));
        EXPECT_FALSE(ItemVisible(window, QStringLiteral("progressHeader")));
        EXPECT_EQ(PageState(window), QStringLiteral("- | - | still"));
        EXPECT_FALSE(ItemVisible(window, QStringLiteral("cancelButton")));
    });
    ExpectNoQmlWarnings(outcome);
}

// Each file below the folder with its size, by its path below the folder.
QHash<QString, qint64> FileSizesBelow(const QString& folder)
{
    QHash<QString, qint64> sizes;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir base(folder);
    while (it.hasNext()) {
        it.next();
        sizes.insert(base.relativeFilePath(it.filePath()), it.fileInfo().size());
    }
    return sizes;
}

// What the run changed below the folder, one line per file: "+size path" for a new one, "±change path"
// for one whose size changed, "-size path" for one that went.
QStringList Changes(const QHash<QString, qint64>& before, const QHash<QString, qint64>& after)
{
    QStringList changes;
    for (auto file = after.cbegin(); file != after.cend(); ++file) {
        if (!before.contains(file.key())) {
            changes << QStringLiteral("+%1 %2").arg(file.value()).arg(file.key());
        } else if (before.value(file.key()) != file.value()) {
            changes << QStringLiteral("%1%2 %3")
                           .arg(file.value() > before.value(file.key()) ? "+" : "")
                           .arg(file.value() - before.value(file.key()))
                           .arg(file.key());
        }
    }
    for (auto file = before.cbegin(); file != before.cend(); ++file) {
        if (!after.contains(file.key())) {
            changes << QStringLiteral("-%1 %2").arg(file.value()).arg(file.key());
        }
    }
    changes.sort();
    return changes;
}

qint64 BytesOf(const QStringList& changes)
{
    qint64 bytes = 0;
    for (const QString& change : changes) {
        bytes += change.section(QLatin1Char(' '), 0, 0).toLongLong();
    }
    return bytes;
}

// The sample installed without its themes, then modified from the dashboard: the page's installation
// size is what the modify adds. With nothing changed it adds nothing; with the themes ticked it adds the
// copies of their manifest and payload that the caches take, and what the payload unpacks to, of which the
// manifests name no size. The run's own records (its log in the installation folder, the package's state)
// are not the components'.
struct ModifyCase
{
    const char* name;
    bool addThemes;
    bool overHttps; // installed from the server, whose themes the modify then downloads
};

void PrintTo(const ModifyCase& modify, std::ostream* out)
{
    *out << modify.name;
}

class SampleModifyTest : public SampleWizardTest, public ::testing::WithParamInterface<ModifyCase>
{
};

TEST_P(SampleModifyTest, TheModifyPageCountsWhatTheModifyAdds)
{
    ASSERT_NO_FATAL_FAILURE(Prepare(GetParam().overHttps));
    QStringList arguments = machine.DirectInstallArguments();
    if (GetParam().overHttps) {
        arguments[arguments.indexOf(QStringLiteral("--package-path")) + 1] = package;
    }
    const ProcessResult installed =
        machine.Installer(arguments + QStringList{QStringLiteral("--components"),
                                                  QStringLiteral("default:-bramo.sample.themes")},
                          GetParam().overHttps);
    ASSERT_EQ(installed.exitCode, 0) << ResultReport(installed);
    const QString root = machine.Path(QString());
    const QHash<QString, qint64> before = FileSizesBelow(root);
    const QString name = QString::fromLatin1(GetParam().name);
    qint64 figure = -1;
    qint64 downloadFigure = -1;
    QString shown;
    QString cardsShown;
    const WizardOutcome outcome = Run({}, [&](RealEngineExecutor& executor, QQuickWindow& window) {
        CloseAtEnd closer{window};
        InstallClient::IInstaller* engine = executor.Engine();
        const int themes = OpenModifyAtCard(window, QStringLiteral("Hello themes"));
        ASSERT_GE(themes, 0);
        ComponentsLevelFilterModel* cards = TopLevel(window);
        if (GetParam().addThemes) {
            ASSERT_FALSE(IsSelected(*cards, themes));
            QQuickItem* box = FindItem(window, QStringLiteral("componentCheckBox%1").arg(themes));
            ASSERT_NE(box, nullptr);
            ClickItem(window, *box);
            ASSERT_TRUE(WaitUntil([&] { return IsSelected(*cards, themes); }));
        }
        QQuickItem* size = FindItem(window, QStringLiteral("installationSizeText"));
        ASSERT_NE(size, nullptr);
        // The page shows the engine's figure once the engine has worked the selection through.
        ASSERT_TRUE(WaitUntil([&] {
            return size->property("text").toString() ==
                   QStringLiteral("Installation size: ") +
                       Core::Utils::FormatSize(engine->GetInstallationSize());
        }));
        WaitForPageReady(window);
        figure = engine->GetInstallationSize();
        downloadFigure = engine->GetDownloadSize();
        shown = size->property("text").toString();
        for (int row = 0; row < cards->rowCount(); ++row) {
            QQuickItem* properties = FindItem(window, QStringLiteral("componentProperties%1").arg(row));
            cardsShown += (properties ? properties->property("text").toString() : QString()) + "; ";
        }
        SaveScreenshot(window, QStringLiteral("sample-modify-") + name);
        QQuickItem* forward = FindItem(window, QStringLiteral("forwardButton"));
        ASSERT_NE(forward, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return forward->isEnabled(); }));
        ClickItem(window, *forward);
        ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "SuccessPopup"); }))
            << ContentSource(window).toStdString();
        SaveScreenshot(window, QStringLiteral("sample-modify-%1-done").arg(name));
    });
    ExpectNoQmlWarnings(outcome);
    ASSERT_TRUE(outcome.scenarioRan);
    QStringList added;
    for (const QString& change : Changes(before, FileSizesBelow(root))) {
        const QString path = change.section(QLatin1Char(' '), 1);
        if (!path.startsWith(QLatin1String("opt/bramo-sample/logs/")) &&
            !path.endsWith(QLatin1String("/state.json"))) {
            added << change;
        }
    }
    const QString report =
        QStringLiteral("shown '%1' (%2 bytes, %3 to download), cards %4; the run changed:\n%5")
            .arg(shown)
            .arg(figure)
            .arg(downloadFigure)
            .arg(cardsShown, added.join('\n'));
    EXPECT_EQ(shown, QStringLiteral("Installation size: ") + Core::Utils::FormatSize(figure));
    if (!GetParam().addThemes) {
        EXPECT_EQ(figure, 0) << report.toStdString();
        EXPECT_EQ(added, QStringList()) << report.toStdString();
        return;
    }
    // Every byte counted was added: the copies of the themes' manifest, its signature and payload, and the
    // file list with its signature that the package manager's copy takes out of the payload. A payload that
    // is downloaded counts as download, not as installation. Over HTTPS the payload is not on disk before
    // the run, and the file list it holds cannot be counted until it is.
    const QString fileList =
        GetParam().overHttps ? QString() : QStringLiteral("|filelist\\.json|filelist\\.json\\.sig");
    const QStringList copies = added.filter(QRegularExpression(
        QStringLiteral("/bramo\\.sample\\.themes[^/]*/(manifest\\.json|manifest\\.json\\.sig|"
                       "bramo\\.sample\\.themes\\.cup%1)$")
            .arg(fileList)));
    EXPECT_EQ(figure + downloadFigure, BytesOf(copies)) << report.toStdString();
    EXPECT_LE(figure + downloadFigure, BytesOf(added)) << report.toStdString();
    EXPECT_TRUE(
        QFileInfo::exists(machine.Path(QStringLiteral("opt/bramo-sample/share/hello/themes/dark.theme"))))
        << report.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Changes, SampleModifyTest,
                         ::testing::Values(ModifyCase{"nothing-changed", false, false},
                                           ModifyCase{"themes-added", true, false},
                                           ModifyCase{"themes-added-over-https", true, true}),
                         [](const ::testing::TestParamInfo<ModifyCase>& info) {
                             return std::string(info.param.addThemes ? "OneComponentAdded"
                                                                     : "NothingChanged") +
                                    (info.param.overHttps ? "OverHttps" : "");
                         });

// After Modify opens, a click on a card's box shows on the card at once, before the engine has worked it
// through; a second click on the changed card takes it back, and the engine is asked once for each click,
// in their order, so it ends where it began. The figures follow.
TEST_F(SampleWizardTest, AClickShowsOnItsCardAtOnceAndTheEngineTakesEachClickOnce)
{
    ASSERT_NO_FATAL_FAILURE(Prepare(false));
    const ProcessResult installed = machine.Installer(
        machine.DirectInstallArguments() +
        QStringList{QStringLiteral("--components"), QStringLiteral("default:-bramo.sample.themes")});
    ASSERT_EQ(installed.exitCode, 0) << ResultReport(installed);
    QStringList requests;
    bool tickedAtOnce = false;
    bool untickedAtOnce = false;
    bool themesSelectedAtEnd = true;
    qint64 untilDrawn = -1;
    int framesUntilDrawn = -1;
    const WizardOutcome outcome = Run({}, [&](RealEngineExecutor& executor, QQuickWindow& window) {
        CloseAtEnd closer{window};
        InstallClient::IInstaller* engine = executor.Engine();
        const int themes = OpenModifyAtCard(window, QStringLiteral("Hello themes"));
        ASSERT_GE(themes, 0);
        ComponentsLevelFilterModel* cards = TopLevel(window);
        QQuickItem* box = FindItem(window, QStringLiteral("componentCheckBox%1").arg(themes));
        ASSERT_NE(box, nullptr);
        ASSERT_FALSE(box->property("checked").toBool());
        const qint64 installedBefore = engine->GetInstallationSize();
        WaitForPageReady(window);
        const auto record = [&](const QString& request, const InstallClient::Index& node) {
            requests << request + QLatin1Char(' ') + node.id;
        };
        QObject::connect(
            engine, &InstallClient::IInstaller::RequestComponentSelection, &window,
            [&](InstallClient::ComponentGraph*, InstallClient::Index node, QList<InstallClient::Index>) {
                record(QStringLiteral("select"), node);
            },
            Qt::DirectConnection);
        QObject::connect(
            engine, &InstallClient::IInstaller::TryComponentDeselection, &window,
            [&](InstallClient::ComponentGraph*, InstallClient::Index node, QList<InstallClient::Index>) {
                record(QStringLiteral("deselect"), node);
            },
            Qt::DirectConnection);
        std::atomic<int> frames{0};
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window, [&] { ++frames; }, Qt::DirectConnection);
        QElapsedTimer clock;
        clock.start();
        ClickItem(window, *box);
        tickedAtOnce = box->property("checked").toBool();
        const int framesAtClick = frames;
        // The time until a frame shows the tick is what the user waits for; it is reported, not judged.
        WaitUntil([&] { return box->property("checked").toBool() && frames > framesAtClick; });
        untilDrawn = clock.elapsed();
        framesUntilDrawn = frames - framesAtClick;
        SaveScreenshot(window, QStringLiteral("sample-modify-ticked-at-once"));
        ClickItem(window, *box);
        untickedAtOnce = !box->property("checked").toBool();
        // Once the engine has taken both clicks the figure is the one of the selection as it began.
        WaitUntil([&] {
            return requests.size() >= 2 && !IsSelected(*cards, themes) &&
                   engine->GetInstallationSize() == installedBefore;
        });
        WaitForPageReady(window);
        themesSelectedAtEnd = IsSelected(*cards, themes) || box->property("checked").toBool();
        SaveScreenshot(window, QStringLiteral("sample-modify-unticked-again"));
    });
    ExpectNoQmlWarnings(outcome);
    ASSERT_TRUE(outcome.scenarioRan);
    std::cout << "From the click to a frame with the tick: " << untilDrawn << " ms, " << framesUntilDrawn
              << " frame(s)" << std::endl;
    EXPECT_TRUE(tickedAtOnce);
    EXPECT_TRUE(untickedAtOnce);
    EXPECT_FALSE(themesSelectedAtEnd);
    EXPECT_EQ(requests, (QStringList{QStringLiteral("select bramo.sample.themes"),
                                     QStringLiteral("deselect bramo.sample.themes")}));
}

// The offline package made from the welcome page over HTTPS, its downloads from a slow server, into the
// user's own download folder below a home that has none yet.
class SampleOfflinePackageTest : public SampleWizardTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Prepare(true));
        home.Set("HOME", QFile::encodeName(machine.Work(QStringLiteral("home"))));
        ASSERT_FALSE(QFileInfo::exists(Downloads()));
    }

    QString Downloads() const { return machine.Work(QStringLiteral("home/Downloads")); }

    // From the welcome page to the offline package's progress page; the components page's download size
    // is kept in shownSize.
    void StartDownloadOnly(QQuickWindow& window, QString& shownSize)
    {
        ASSERT_TRUE(AcceptLicence(window)) << ContentSource(window).toStdString();
        ClickItem(window, *FindItem(window, QStringLiteral("downloadOnlyLink")));
        ASSERT_TRUE(WaitForContent(window, QStringLiteral("CustomizeComponents.qml")))
            << ContentSource(window).toStdString();
        QQuickItem* size = FindItem(window, QStringLiteral("downloadSizeText"));
        ASSERT_TRUE(size && size->isVisible());
        shownSize = size->property("text").toString().section(QStringLiteral(": "), 1);
        SaveScreenshot(window, QStringLiteral("sample-offline-package-components"));
        // Slow from here on: the product loaded at its usual pace, its downloads come in while the page
        // is looked at.
        server->SetResponseDelay(1500);
        ClickItem(window, *FindItem(window, QStringLiteral("downloadButton")));
        ASSERT_TRUE(WaitForContent(window, QStringLiteral("ProgressOverview.qml")))
            << ContentSource(window).toStdString();
    }

    ScopedEnvironment home;
};

// The components page and the progress page count the same files: the total the progress page downloads
// is the download size the components page showed.
TEST_F(SampleOfflinePackageTest, TheComponentsPageAndTheProgressPageCountTheSameDownload)
{
    QString shownSize;
    QStringList seen;
    const WizardOutcome outcome = Run([&](RealEngineExecutor&, QQuickWindow& window) {
        CloseAtEnd closer{window};
        PageStates states(window);
        ASSERT_NO_FATAL_FAILURE(StartDownloadOnly(window, shownSize));
        ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "SuccessPopup"); }))
            << states.seen.join('\n').toStdString();
        seen = states.seen;
    });
    ExpectNoQmlWarnings(outcome);
    const QString all = seen.join(QLatin1Char('\n'));
    EXPECT_EQ(DownloadTotals(seen), QSet<QString>{shownSize}) << "shown " << shownSize.toStdString() << "\n"
                                                              << all.toStdString();
}

// The packed bootstrapper is part of the offline package's download. While its second half is held back,
// once every payload is in and checked, the operation bar tells of the bootstrapper and the top bar of the
// bytes in so far of the whole download, whose total is the components page's download size, which counts
// the archive; once the archive is in, the amount reaches the total before the check shows as complete.
TEST_F(SampleOfflinePackageTest, TheTopBarCountsTheBootstrapperAsItComesIn)
{
    const QString archive = QStringLiteral("/product/bramo.bootstrapper.tar.gz");
    const qint64 archiveSize = QFileInfo(machine.Work(QStringLiteral("repo") + archive)).size();
    ASSERT_GT(archiveSize, 0);
    server->HoldSecondHalves(archive);
    QString shownSize;
    QString whileHeld;
    QStringList seen;
    QList<Frame> frames;
    const WizardOutcome outcome = Run([&](RealEngineExecutor&, QQuickWindow& window) {
        CloseAtEnd closer{window};
        PageStates states(window);
        bool checked = false;
        auto* layer = qobject_cast<InstallClient::UI::QmlLayer*>(InstallerData(window));
        ASSERT_NE(layer, nullptr);
        QObject::connect(layer, &InstallClient::UI::QmlLayer::integrityCheckProgressChanged, &window,
                         [&checked](const QString&, int progress) { checked = checked || progress >= 100; });
        ASSERT_NO_FATAL_FAILURE(StartDownloadOnly(window, shownSize));
        const bool held = WaitUntil([&] {
            return checked && BarOf(window, "operationBar").left == QLatin1String("Downloading bootstrapper");
        });
        if (held) {
            WaitForPageReady(window);
            whileHeld = BarOf(window, "preparationBar").left;
            SaveScreenshot(window, QStringLiteral("sample-offline-package-bootstrapper"));
        }
        server->ReleaseHeld(archive);
        ASSERT_TRUE(held) << states.seen.join('\n').toStdString();
        KeepStates(states, window, seen, frames);
    });
    ExpectNoQmlWarnings(outcome);
    const QString described = Describe(frames);
    EXPECT_GE(Bytes(shownSize), static_cast<double>(archiveSize)) << shownSize.toStdString();
    const QRegularExpressionMatch amount =
        QRegularExpression(QStringLiteral("Downloaded (\\S+ \\S+) of (\\S+ \\S+)")).match(whileHeld);
    ASSERT_TRUE(amount.hasMatch()) << whileHeld.toStdString() << "\n" << described.toStdString();
    EXPECT_EQ(amount.captured(2), shownSize) << described.toStdString();
    EXPECT_LT(Bytes(amount.captured(1)), Bytes(amount.captured(2))) << described.toStdString();
    EXPECT_EQ(DownloadTotals(seen), QSet<QString>{shownSize}) << described.toStdString();
    const QList<BarFrame> preparation = PreparationBars(frames);
    ExpectOneMeasure(preparation, described);
    ExpectTheLastAmountWhole(preparation, described);
}

// Cancelled while it downloads, the offline package takes away the folders the run made for it: the
// product's folder below "Bramo", "Bramo" itself and the user's download folder that was not there before.
TEST_F(SampleOfflinePackageTest, ACancelledOfflinePackageRemovesTheFoldersItMade)
{
    bool made = false;
    QStringList left;
    const WizardOutcome outcome = Run([&](RealEngineExecutor&, QQuickWindow& window) {
        CloseAtEnd closer{window};
        QString shownSize;
        ASSERT_NO_FATAL_FAILURE(StartDownloadOnly(window, shownSize));
        QQuickItem* cancel = FindItem(window, QStringLiteral("cancelButton"));
        ASSERT_NE(cancel, nullptr);
        ASSERT_TRUE(WaitUntil([&] {
            return cancel->isEnabled() &&
                   InstallerData(window)->property("InstallActionInProgress").toBool() &&
                   QFileInfo::exists(Downloads() + QStringLiteral("/Bramo"));
        }));
        made = true;
        ASSERT_NO_FATAL_FAILURE(CancelAndRevert(window, *cancel));
        SaveScreenshot(window, QStringLiteral("sample-offline-package-cancelled"));
        QDirIterator it(machine.Work(QStringLiteral("home")),
                        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString entry = it.next();
            if (entry.startsWith(Downloads())) {
                left << entry;
            }
        }
    });
    ExpectNoQmlWarnings(outcome);
    EXPECT_TRUE(made);
    EXPECT_EQ(left, QStringList());
    EXPECT_FALSE(QFileInfo::exists(Downloads()));
}

// The wizard starts while the product's server is away. A port that refuses the connection opens the proxy
// page, whose retry loads the product once the server is back; a server that answers without the product's
// files opens the failure page with the reason.
struct ServerAtStart
{
    const char* name;
    bool listening;
    const char* firstPage;
};

void PrintTo(const ServerAtStart& server, std::ostream* out)
{
    *out << server.name;
}

class ServerAtStartTest : public SampleWizardTest, public ::testing::WithParamInterface<ServerAtStart>
{
};

TEST_P(ServerAtStartTest, TheWindowOpensOnThePageForWhatTheServerDid)
{
    ASSERT_NO_FATAL_FAILURE(Prepare(true));
    const quint16 port = server->Port();
    server.reset();
    if (GetParam().listening) {
        // The same address, none of the product's files: every request answers 404.
        server = std::make_unique<LoopbackHttpServer>(identity, port);
        ASSERT_TRUE(server->IsListening());
    }
    const QString name = QString::fromLatin1(GetParam().name);
    QStringList errors;
    const WizardOutcome outcome = Run([&](RealEngineExecutor& executor, QQuickWindow& window) {
        CloseAtEnd closer{window};
        ASSERT_TRUE(WaitForContent(window, QString::fromLatin1(GetParam().firstPage)))
            << ContentSource(window).toStdString();
        SaveScreenshot(window, QStringLiteral("startup-server-") + name);
        errors = executor.Engine()->GetUserInterfaceErrors();
        if (GetParam().listening) {
            return;
        }
        // Still away: the retry keeps the page.
        QQuickItem* refresh = FindItem(window, QStringLiteral("refreshButton"));
        ASSERT_NE(refresh, nullptr);
        ClickItem(window, *refresh);
        ASSERT_TRUE(WaitUntil([&] { return !refresh->property("spinning").toBool(); }));
        EXPECT_EQ(ContentSource(window), QStringLiteral("qrc:/qml/ProxySetup.qml"));

        server = std::make_unique<LoopbackHttpServer>(identity, port);
        ASSERT_TRUE(server->IsListening());
        machine.ServeProduct(*server);
        refresh = FindItem(window, QStringLiteral("refreshButton"));
        ASSERT_NE(refresh, nullptr);
        ClickItem(window, *refresh);
        ASSERT_TRUE(WaitForContent(window, QStringLiteral("WelcomePage.qml")))
            << ContentSource(window).toStdString();
        QQuickItem* list = FindItem(window, QStringLiteral("summaryComponentList"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->property("lines").toStringList(),
                  (QStringList{QStringLiteral("\u2022 Hello documentation (1.0)"),
                               QStringLiteral("\u2022 Hello themes (1.0)")}));
        SaveScreenshot(window, QStringLiteral("startup-server-back"));
    });
    ExpectNoQmlWarnings(outcome);
    EXPECT_TRUE(outcome.scenarioRan);
    if (GetParam().listening) {
        EXPECT_EQ(outcome.exitCode, 1);
        // The reason names the file the server did not give.
        EXPECT_TRUE(errors.join('\n').contains(QStringLiteral("Unable to obtain manifest file")))
            << errors.join('\n').toStdString();
    } else {
        // Closed on the welcome page, as after a start that loaded the product at once.
        EXPECT_EQ(outcome.exitCode, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerAtStartTest,
                         ::testing::Values(ServerAtStart{"refused", false, "ProxySetup.qml"},
                                           ServerAtStart{"not-found", true, "InstallationFail.qml"}),
                         [](const ::testing::TestParamInfo<ServerAtStart>& info) {
                             return info.param.listening ? "AnswersNotFound" : "RefusesTheConnection";
                         });

} // namespace
} // namespace BramoInstaller::TestSupport
