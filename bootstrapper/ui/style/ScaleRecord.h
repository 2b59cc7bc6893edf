#pragma once

#include "bootstrapper/ui/style/StyleMetrics.h"

#include <QString>

namespace BramoInstaller::Bootstrapper::UI {

/// The style object the window and its pages hold: the display's scale factor (1.0 until the run flow
/// stores the monitor's) and the lookup of the style metrics. The metrics are the same at every scale:
/// Qt scales the logical pixels itself.
class ScaleRecord
{
public:
    double GetScaleFactor() const { return scaleFactor; }
    void SetScaleFactor(double factor) { scaleFactor = factor; }
    int Metric(const QString& name) const { return StyleMetrics::Value(name); }

private:
    double scaleFactor = 1.0;
};

} // namespace BramoInstaller::Bootstrapper::UI
