/*
 * Builds the page that lists unmet prerequisites and lets the user check again. Refresh shows a
 * busy bar and calls CheckPreRequisites on the bootstrapper; its result signals run the bar to its
 * end, after which the bar is hidden and the button released. When requirements are still not met,
 * updateMessages also rebuilds the list from the bootstrapper's current failures. Footer and main
 * section share refreshButton and busyBar, so both have to be built before a click or a result
 * arrives.
 */
#include "bootstrapper/ui/pages/CriticalPrerequisitePage.h"

#include "bootstrapper/Bootstrapper.h"
#include "bootstrapper/BootstrapperStrings.h"
#include "bootstrapper/ui/window/FooterWidget.h"
#include "bootstrapper/ui/window/HeaderWidget.h"
#include "bootstrapper/ui/window/NavigationButton.h"
#include "bootstrapper/ui/window/NavigationButtonSecondAction.h"
#include "bootstrapper/ui/window/PageMainSection.h"
#include "core/strings/UserVisibleStringsBase.h"

#include <QLabel>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QVBoxLayout>

namespace BramoInstaller::Bootstrapper::UI {

using Core::UserVisibleStringsBase;

CriticalPrerequisitePage::CriticalPrerequisitePage(ScaleRecord* style, Bootstrapper& controller,
                                                   QWidget* parent)
    : Page(style, controller, parent)
{
    // Built from this constructor so that the overrides of this class are in effect; in the base
    // constructor they would not be.
    BuildPage();
}

QWidget* CriticalPrerequisitePage::CreateHeader()
{
    return CreateProductHeader();
}

QWidget* CriticalPrerequisitePage::CreateFooter()
{
    refreshButton = new NavigationButton(
        UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageButtonRefresh), this);
    ApplyButtonIconSize(refreshButton);
    auto* cancelButton = new NavigationButtonSecondAction(
        UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageButtonCancel), this);
    // The handler uses busyBar, which CreateMainSection creates. It is read at the click and not
    // when connecting, so the order in which the two parts are built does not matter.
    connect(refreshButton, &QPushButton::clicked, this, [this] {
        refreshButton->OnCostlyActionStarted();
        busyBar->setVisible(true);
        // A range of 0 to 0 makes QProgressBar show a moving busy indicator, as the length of the
        // check is unknown.
        busyBar->setRange(0, 0);
        GetController().CheckPreRequisites();
    });
    connect(cancelButton, &QPushButton::clicked, this, &Page::exited);
    return new FooterWidget({nullptr, refreshButton, cancelButton}, this);
}

QWidget* CriticalPrerequisitePage::CreateMainSection()
{
    auto* section = new PageMainSection(this);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(Metric(QStringLiteral("hPadding")), Metric(QStringLiteral("vPadding")),
                               Metric(QStringLiteral("hPadding")), Metric(QStringLiteral("vPadding")));
    layout->setSpacing(Metric(QStringLiteral("layoutSpacing")));

    auto* heading = new QLabel(
        UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageRequirementsNotMet), section);
    heading->setWordWrap(true);
    heading->setProperty("TextType", QStringLiteral("Heading 1"));
    heading->setProperty("Warning", QStringLiteral("true"));
    layout->addWidget(heading);

    messages = new QTextBrowser(section);
    messages->setOpenExternalLinks(true);
    messages->setTextInteractionFlags(Qt::TextBrowserInteraction);
    messages->setProperty("TextType", QStringLiteral("Plain"));
    // The stretch of 1 gives the list the spare height, while heading and bar keep their own.
    layout->addWidget(messages, 1);

    busyBar = new QProgressBar(section);
    busyBar->setProperty("Type", QStringLiteral("Narrow"));
    ResetBusyBar();
    layout->addWidget(busyBar);

    // Animates the bar's value property from 0 to 100 in 300 milliseconds, so that even a very
    // quick check ends with a visible movement.
    barAnimation = new QPropertyAnimation(busyBar, "value", this);
    barAnimation->setStartValue(0);
    barAnimation->setEndValue(100);
    barAnimation->setDuration(300);
    // The button is released here and not when the result arrives, so a new check cannot be
    // started from it while the bar is still running out.
    connect(barAnimation, &QPropertyAnimation::finished, this, [this] {
        ResetBusyBar();
        refreshButton->OnCostlyActionsFinished();
    });

    Bootstrapper& controller = GetController();
    connect(&controller, &Bootstrapper::requirementsNotMet, this, &CriticalPrerequisitePage::updateMessages);
    // Either result ends the check, so both stop the busy display. After a check that Refresh did
    // not start, the bar is still hidden and the animation runs unseen.
    for (auto signal : {&Bootstrapper::requirementsMet, &Bootstrapper::requirementsNotMet}) {
        connect(&controller, signal, this, [this] {
            // The normal range has to return before the animation starts, because with 0 to 0 the
            // bar would stay a busy indicator whatever its value.
            busyBar->setRange(0, 100);
            barAnimation->start();
        });
    }
    return section;
}

// Gives the state before a check: hidden, empty and with a normal range. Used while building and
// again after each animation.
void CriticalPrerequisitePage::ResetBusyBar()
{
    busyBar->setTextVisible(false);
    busyBar->setVisible(false);
    busyBar->setRange(0, 100);
    busyBar->setValue(0);
}

void CriticalPrerequisitePage::ApplyMetrics()
{
    Page::ApplyMetrics();
    // Repeats the sizing from CreateFooter, so that the icon follows when the metrics are applied
    // again.
    ApplyButtonIconSize(refreshButton);
}

void CriticalPrerequisitePage::updateMessages()
{
    const QList<std::pair<QString, QString>> failures = GetController().GetFailedPreRequisites();
    // The old list is dropped first, so a repeated check replaces the messages instead of adding
    // to them.
    messages->clear();
    // Shared by titles and lists. It ends with a semicolon, so the title can append its bold
    // weight directly.
    const QString look = QStringLiteral("color:#2D3741;font-size:%1px;font-family:\"Korvel\";margin-top:0px; "
                                        "margin-bottom:0px;")
                             .arg(fontSize, 0, 'g');
    // Each failure as its title in bold over its lines as a bulleted list, built as one document: a
    // paragraph appended after a list would become one more item of it.
    QString html;
    for (const auto& [title, description] : failures) {
        html += QStringLiteral("<p style='") + look + QStringLiteral("font-weight:bold;'>") + title +
                QStringLiteral("</p><ul style='") + look + QStringLiteral("'>");
        // A description of two lines gives two bullets. An empty one still gives a single blank
        // bullet, because split returns one empty part.
        for (const QString& line : description.split(QLatin1Char('\n'))) {
            html += QStringLiteral("<li>") + line + QStringLiteral("</li>");
        }
        html += QStringLiteral("</ul>");
    }
    messages->setHtml(html);
    messages->moveCursor(QTextCursor::Start);
    // Remembers the start of the text, since the format change below needs everything selected;
    // restoring this cursor clears the selection and leaves the view at the top.
    const QTextCursor top = messages->textCursor();
    messages->selectAll();
    // The size in pixels, as every other text of the window has it.
    QTextCharFormat size;
    // The cast drops the fraction, so 14.7 becomes 14. Merging changes the size alone and keeps
    // the bold titles.
    size.setProperty(QTextFormat::FontPixelSize, static_cast<int>(fontSize));
    messages->mergeCurrentCharFormat(size);
    messages->setTextCursor(top);
}

} // namespace BramoInstaller::Bootstrapper::UI
