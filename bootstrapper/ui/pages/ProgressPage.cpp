#include "bootstrapper/ui/pages/ProgressPage.h"

#include "bootstrapper/Bootstrapper.h"
#include "bootstrapper/BootstrapperStrings.h"
#include "bootstrapper/ui/window/FooterWidget.h"
#include "bootstrapper/ui/window/HeaderWidget.h"
#include "bootstrapper/ui/window/NavigationButton.h"
#include "bootstrapper/ui/window/PageMainSection.h"
#include "bootstrapper/ui/window/ProgressWidget.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/utils/FormatSize.h"

#include <QLabel>
#include <QVBoxLayout>

namespace BramoInstaller::Bootstrapper::UI {

using Core::UserVisibleStringsBase;

namespace {

QString Percentage(int percentage)
{
    return UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessagePercentage).arg(percentage);
}

} // namespace

ProgressPage::ProgressPage(ScaleRecord* style, Bootstrapper& controller, QWidget* parent)
    : Page(style, controller, parent)
{
    BuildPage();
}

QWidget* ProgressPage::CreateHeader()
{
    productHeader = CreateProductHeader();
    connect(&GetController(), &Bootstrapper::rollbackAvailabilityChanged, productHeader,
            &HeaderWidget::setClosingEnabled);
    return productHeader;
}

QWidget* ProgressPage::CreateFooter()
{
    cancelButton = new NavigationButton(
        UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageButtonCancel), this);
    connect(cancelButton, &QPushButton::clicked, this, &Page::exited);
    connect(&GetController(), &Bootstrapper::rollbackAvailabilityChanged, cancelButton,
            &QPushButton::setEnabled);
    return new FooterWidget({nullptr, cancelButton}, this);
}

QWidget* ProgressPage::CreateMainSection()
{
    auto* section = new PageMainSection(this);
    auto* layout = new QVBoxLayout(section);
    auto* heading = new QLabel(
        UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageWaitWhilePreparing), section);
    heading->setProperty("TextType", QStringLiteral("Heading 1"));
    heading->setWordWrap(true);
    // Left aligned over the whole width: a wrapped heading needs the width to know its height.
    heading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(heading);
    layout->addStretch();

    totalDownloadSize = GetController().GetDataManager().GetTotalDownloadSize();
    const int rowWidth = Metric(QStringLiteral("windowWidth")) - 2 * Metric(QStringLiteral("hPadding"));
    downloadRow = new ProgressWidget(section);
    downloadRow->setFixedWidth(rowWidth);
    if (totalDownloadSize > 0) {
        downloadRow->SetTitle(UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageDownloading));
        downloadRow->SetValueText(
            UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageBytes).arg(0), false);
        downloadRow->SetTotalText(QStringLiteral("/") + Core::Utils::FormatSize(totalDownloadSize));
        downloadRow->SetValue(0);
    } else {
        downloadRow->SetTitle(UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageDownloaded));
        downloadRow->SetValue(100);
    }
    layout->addWidget(downloadRow);

    installationRow = new ProgressWidget(section);
    installationRow->setFixedWidth(rowWidth);
    installationRow->SetTitle(UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessagePreparing));
    installationRow->SetTotalText(Percentage(0));
    installationRow->SetValue(0);
    layout->addWidget(installationRow);
    layout->addStretch();

    connect(&GetController(), &Bootstrapper::downloadProgressChanged, this,
            &ProgressPage::showDownloadProgress);
    connect(&GetController(), &Bootstrapper::installationProgressChanged, this,
            &ProgressPage::showInstallationProgress);
    return section;
}

void ProgressPage::ApplyMetrics()
{
    Page::ApplyMetrics();
    const int rowWidth = width() - 2 * Metric(QStringLiteral("hPadding"));
    downloadRow->setFixedWidth(rowWidth);
    installationRow->setFixedWidth(rowWidth);
    installationRow->ReserveTotalWidth(Percentage(100));
}

void ProgressPage::showDownloadProgress(qint64 sizeByte)
{
    downloadRow->SetValueText(Core::Utils::FormatSize(sizeByte), true);
    if (totalDownloadSize <= 0) {
        return;
    }
    const qint64 percent = sizeByte * 100 / totalDownloadSize;
    downloadRow->SetValue(static_cast<int>(qBound(qint64(0), percent, qint64(100))));
    if (percent == 100) {
        downloadRow->SetTitle(UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageDownloaded));
    }
}

void ProgressPage::showInstallationProgress(int percentage)
{
    installationRow->SetTotalText(Percentage(percentage));
    installationRow->SetValue(percentage);
}

} // namespace BramoInstaller::Bootstrapper::UI
