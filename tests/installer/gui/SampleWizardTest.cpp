// The wizard over the real engine in this process and the sample product of scripts/make-sample-repo.sh,
// from its package folder or over HTTPS from the loopback server, as the installer shipped into a system
// root runs it: what the welcome summary and the customize page show, and what the progress page tells
// while the sample is installed.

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
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace BramoInstaller::TestSupport {
namespace {

using InstallClient::UI::ComponentsLevelFilterModel;
using InstallClient::UI::ComponentsModel;
using InstallClient::UI::ComponentsSelectionFilterModel;

const QString PayloadOfDocs = QStringLiteral("/product/bramo.sample.hello.docs/bramo.sample.hello.docs.tgz");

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
        return RunRealWizard(
            {QStringLiteral("--action"), QStringLiteral("install"), QStringLiteral("--package-path"), package,
             QStringLiteral("--product-id"), QStringLiteral("bramo.sample"), QStringLiteral("--product-ver"),
             QStringLiteral("1.0"), QStringLiteral("--product-lang"), QStringLiteral("en-us")},
            machine.Path(QStringLiteral("opt/bramo-installer/installer.json")), scenario);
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

// From the welcome page on to the progress page with the recommended installation; the consent page, when
// it comes, is answered no.
bool StartRecommendedInstallation(QQuickWindow& window)
{
    if (!AcceptLicence(window)) {
        return false;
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

/// Every change of the page's state while it lives, in order.
struct PageStates
{
    PageStates(QQuickWindow& window)
    {
        QObject::connect(&timer, &QTimer::timeout, &window, [this, &window] {
            const QString now = PageState(window);
            if (seen.isEmpty() || seen.last() != now) {
                seen << now;
            }
        });
        timer.start(20);
    }
    QTimer timer;
    QStringList seen;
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

// From a slow server, with one payload that breaks off once: while the run waits for its downloads the
// operation bar says so and no component is marked as being installed; the integrity check is complete
// only once the downloads are; the amount downloaded never goes back; and once the run is over nothing
// shows as running.
TEST_F(SampleWizardTest, WhileTheDownloadsComeInTheBarsTellWhatRunsNow)
{
    ASSERT_NO_FATAL_FAILURE(Prepare(true));
    server->SetResponseDelay(1500);
    server->SetFault(PayloadOfDocs, HttpFault::CloseEarly, 1);
    QStringList seen;
    bool sawTheWait = false;
    const WizardOutcome outcome = Run([&](RealEngineExecutor&, QQuickWindow& window) {
        CloseAtEnd closer{window};
        PageStates states(window);
        ASSERT_TRUE(StartRecommendedInstallation(window));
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
    });
    ExpectNoQmlWarnings(outcome);
    const QString all = seen.join(QLatin1Char('\n'));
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
    // A run that waited for a download showed how much had come.
    EXPECT_TRUE(!sawTheWait || !shown.isEmpty()) << all.toStdString();
    // The last file to be checked is one of the downloaded ones.
    EXPECT_TRUE(seen.last().contains(QLatin1String("| Integrity check complete 100% |")))
        << all.toStdString();
    EXPECT_TRUE(seen.last().endsWith(QLatin1String("still"))) << all.toStdString();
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
        ClickItem(window, *cancel);
        ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "ExitConfirmationPopup"); }));
        QQuickItem* revert = FindItemWithText(window, QStringLiteral("Cancel and revert"));
        ASSERT_NE(revert, nullptr);
        ClickItem(window, *revert);
        ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "SuccessPopup"); }));
        WaitForPageReady(window);
        SaveScreenshot(window, QStringLiteral("sample-progress-cancelled"));
        EXPECT_FALSE(ItemVisible(window, QStringLiteral("progressHeader")));
        EXPECT_EQ(PageState(window), QStringLiteral("- | - | still"));
        EXPECT_FALSE(ItemVisible(window, QStringLiteral("cancelButton")));
    });
    ExpectNoQmlWarnings(outcome);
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
