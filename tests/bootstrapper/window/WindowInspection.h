#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace BramoInstaller::TestSupport {

/// Lets the window system show and paint what changed.
void SettleWindows();

/// Grabs the screen around the window (and the dialog over it, if any) as the X server shows it, saves it
/// as "screenshots/bootstrapper-<name>.png" beside the test program and returns the file's path.
QString SaveScreenshot(const QString& name, QWidget* window, QWidget* over = nullptr);

/// Grabs a window of another program (an X window id, as xdotool gives it) and saves it as
/// SaveScreenshot does.
QString SaveForeignWindowScreenshot(const QString& name, const QString& windowId);

/// The contrast (WCAG ratio of relative luminances) that a widget's text reaches as drawn against its
/// background, the colour most of its pixels have: that of the stroke pixel at nine tenths, ordered by
/// contrast, so that a thin face whose strokes only touch their colour in a few pixels counts as the grey
/// it shows.
double DrawnTextContrast(QWidget* widget);

/// The texts below root that a user would not read whole: a label, button, check box or field that is
/// smaller than its text needs, reaches outside its parent, or overlaps a visible sibling.
QStringList CutOffTexts(QWidget* root);

} // namespace BramoInstaller::TestSupport
