#pragma once

#include "bootstrapper/ui/window/PopupDialog.h"

class QLabel;

namespace BramoInstaller::Bootstrapper::UI {

class NavigationButton;
class NavigationButtonSecondAction;

/// Shows the log folder where no program opens it, so that the user can find it or copy its path into a
/// support request; Copy puts the path on the clipboard, OK closes the box.
class LogFolderDialog : public PopupDialog
{
    Q_OBJECT

public:
    LogFolderDialog(const QString& folder, QWidget* parent = nullptr);

    QLabel* GetFolderLabel() const { return folderLabel; }
    NavigationButtonSecondAction* GetCopyButton() const { return copyButton; }
    NavigationButton* GetOkButton() const { return okButton; }

private:
    QString folder;
    QLabel* folderLabel;
    NavigationButtonSecondAction* copyButton;
    NavigationButton* okButton;
};

} // namespace BramoInstaller::Bootstrapper::UI
