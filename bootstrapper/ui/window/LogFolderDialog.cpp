/*
 * Shows a folder path in a popup with Copy and OK. The path is held twice: the label has invisible
 * break points added for wrapping, while the folder member stays unchanged and is what Copy puts
 * on the clipboard.
 */
#include "bootstrapper/ui/window/LogFolderDialog.h"

#include "bootstrapper/BootstrapperStrings.h"
#include "bootstrapper/ui/window/NavigationButton.h"
#include "bootstrapper/ui/window/NavigationButtonSecondAction.h"
#include "core/strings/UserVisibleStringsBase.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace BramoInstaller::Bootstrapper::UI {

using Core::UserVisibleStringsBase;

LogFolderDialog::LogFolderDialog(const QString& folder, QWidget* parent)
    : PopupDialog(UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageLogFolderNotOpened),
                  parent),
      folder(folder),
      // A break may follow each separator, so that a long path wraps inside the box.
      folderLabel(new QLabel(QString(folder).replace(QLatin1Char('/'), QStringLiteral("/\u200B")), this)),
      copyButton(new NavigationButtonSecondAction(
          UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageButtonCopy), this)),
      okButton(new NavigationButton(
          UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageButtonOk), this))
{
    // Plain text keeps a folder name with angle brackets or an ampersand from being read as
    // markup.
    folderLabel->setTextFormat(Qt::PlainText);
    folderLabel->setWordWrap(true);
    folderLabel->setAlignment(Qt::AlignCenter);
    folderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folderLabel->setProperty("TextType", QStringLiteral("Body Text"));
    folderLabel->setProperty("Bold", true);
    GetLayout()->addWidget(folderLabel, 1);

    // The row has no parent yet; addLayout below hands it to the dialog's layout, which then owns
    // it.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(copyButton);
    row->addWidget(okButton);
    row->addStretch();
    GetLayout()->addLayout(row);
    okButton->setDefault(true);

    // The member is named through this because the constructor's parameter has the same name and
    // does not outlive the call.
    connect(copyButton, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(this->folder); });
    // The box is only hidden, so the object stays and can be shown again.
    connect(okButton, &QPushButton::clicked, this, &QDialog::hide);
}

} // namespace BramoInstaller::Bootstrapper::UI
