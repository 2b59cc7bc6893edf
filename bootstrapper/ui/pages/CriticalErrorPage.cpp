/*
 * Builds the page that ends a failed installation, with the reason, a support link and a link to
 * the log folder. The constructor lays out the whole page without a reason; ShowFailure fills it
 * in later and can be called again. Closing is passed on through the page's exited signal. A click
 * on the log link goes through openLogFolder, which falls back to a dialog with the path when the
 * desktop cannot open the folder.
 */
#include "bootstrapper/ui/pages/CriticalErrorPage.h"

#include "bootstrapper/Bootstrapper.h"
#include "bootstrapper/BootstrapperStrings.h"
#include "bootstrapper/StepFailureText.h"
#include "bootstrapper/ui/window/FooterWidget.h"
#include "bootstrapper/ui/window/HeaderWidget.h"
#include "bootstrapper/ui/window/LogFolderDialog.h"
#include "bootstrapper/ui/window/NavigationButton.h"
#include "bootstrapper/ui/window/PageMainSection.h"
#include "core/log/Log.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/utils/Process.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace BramoInstaller::Bootstrapper::UI {

using Core::UserVisibleStringsBase;

namespace {

const QString LinkStyle = QStringLiteral("text-decoration:none;color:#0068B5");

// The TextType property carries the text's role, such as Heading 1, to the style sheet, so fonts
// and sizes are not set here.
QLabel* Label(const QString& text, const QString& textType, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("TextType", textType);
    return label;
}

QLabel* Link(const QString& target, const char* key, QWidget* parent)
{
    // The target is escaped because it stands inside a quoted attribute, where a quote character
    // would otherwise end the address early. The colour is written inline in the anchor.
    const QString anchor = QStringLiteral("<a href=\"") + target.toHtmlEscaped() +
                           QStringLiteral("\" style=\"") + LinkStyle + QStringLiteral("\">") +
                           UserVisibleStringsBase::Translate(key) + QStringLiteral("</a>");
    QLabel* label = Label(anchor, QStringLiteral("Body Text"), parent);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setOpenExternalLinks(true);
    return label;
}

} // namespace

CriticalErrorPage::CriticalErrorPage(ScaleRecord* style, Bootstrapper& controller, QWidget* parent)
    : Page(style, controller, parent)
{
    // Called here and not left to the Page constructor, during which virtual calls would not reach
    // this class's overrides. The member initialisers have already run, so pointers stored while
    // building are not reset to null.
    BuildPage();
}

QWidget* CriticalErrorPage::CreateHeader()
{
    return CreateProductHeader();
}

QWidget* CriticalErrorPage::CreateFooter()
{
    auto* closeButton = new NavigationButton(
        UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageButtonClose), this);
    connect(closeButton, &QPushButton::clicked, this, &Page::exited);
    return new FooterWidget({nullptr, closeButton}, this);
}

QWidget* CriticalErrorPage::CreateMainSection()
{
    auto* section = new PageMainSection(this);
    auto* layout = new QVBoxLayout(section);
    layout->addStretch();
    const QString body = QStringLiteral("Body Text");
    layout->addWidget(Label(UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageUnableToSetUp),
                            QStringLiteral("Heading 1"), section),
                      0, Qt::AlignHCenter);
    // Created empty and hidden, since the reason is not known while the page is built.
    failureLabel = Label(QString(), body, section);
    failureLabel->setObjectName(QStringLiteral("Failure_Label"));
    // Plain text, so that characters such as angle brackets in a failure reason are shown as they
    // are and not read as markup.
    failureLabel->setTextFormat(Qt::PlainText);
    failureLabel->setWordWrap(true);
    failureLabel->setAlignment(Qt::AlignHCenter);
    // Lets the user select the reason and copy it into a support request.
    failureLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    failureLabel->hide();
    layout->addWidget(failureLabel);
    layout->addWidget(
        Label(UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageCloseAndRetry), body, section),
        0, Qt::AlignHCenter);
    // The blank line that stands in for the reason. ShowFailure shows either this or failureLabel,
    // never both, and the page starts in the state for an empty failure.
    spacer = new QLabel(section);
    layout->addWidget(spacer);
    QLabel* needHelp = Label(UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageNeedHelp),
                             QStringLiteral("Heading - Subtext"), section);
    needHelp->setProperty("Bold", true);
    layout->addWidget(needHelp, 0, Qt::AlignHCenter);
    layout->addWidget(
        Link(GetController().GetSupportUrl(), BootstrapperStrings::GuiMessageGetSupport, section), 0,
        Qt::AlignHCenter);

    // The folder as a local-file address ("file:///" and the path), which the desktop opens.
    const QString logFolder = QFileInfo(Core::Log::GetLogFilePath(false)).absolutePath();
    // Three labels form one sentence, with the link in the middle. The layout adds no spacing, so
    // the gaps come from the space characters joined to the outer texts; the stretches at both
    // ends keep the sentence centred.
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addStretch();
    row->addWidget(
        Label(UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageInclude) + QLatin1Char(' '),
              body, section));
    QLabel* logLink =
        Link(QUrl::fromLocalFile(logFolder).toString(), BootstrapperStrings::GuiMessageLogFile, section);
    // Opened here, not by the label: where no program opens folders the page shows the folder instead.
    logLink->setOpenExternalLinks(false);
    // QLabel emits linkActivated only while it does not open links itself, so this connection
    // depends on the call above.
    connect(logLink, &QLabel::linkActivated, this, &CriticalErrorPage::openLogFolder);
    row->addWidget(logLink);
    row->addWidget(Label(QLatin1Char(' ') + UserVisibleStringsBase::Translate(
                                                BootstrapperStrings::GuiMessageInYourSupportTicket),
                         body, section));
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    return section;
}

void CriticalErrorPage::openLogFolder(const QString& link)
{
    const QUrl folder(link);
    if (Core::Utils::OpenUrl(folder)) {
        return;
    }
    Core::LogWarning(QStringLiteral("The log folder '%1' could not be opened; it is shown to copy.")
                         .arg(folder.toLocalFile()));
    // Built on the first failed attempt and reused afterwards. The folder is fixed when the page
    // is built, so the path in the dialog stays valid for later clicks.
    if (logFolderDialog == nullptr) {
        logFolderDialog = new LogFolderDialog(folder.toLocalFile(), this);
    }
    logFolderDialog->show();
}

void CriticalErrorPage::ShowFailure(const StepFailure& failure)
{
    // The page keeps its size: the reason takes the place of the blank line above the help.
    spacer->setVisible(failure.IsEmpty());
    // The label keeps its old text while hidden; the next failure that is not empty overwrites it
    // before the label is shown.
    if (failure.IsEmpty()) {
        failureLabel->hide();
        return;
    }
    failureLabel->setText(DescribeStepFailure(failure));
    failureLabel->show();
}

} // namespace BramoInstaller::Bootstrapper::UI
