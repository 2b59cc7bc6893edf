#pragma once

#include <QString>
#include <QStringList>

namespace BramoInstaller::Bootstrapper::UI {

/// The one table of sizes of the bootstrapper window, in pixels (text sizes are pixel sizes too). The
/// code-built layouts look sizes up by name, and the style sheet names them where a size belongs, so one
/// table sets both.
class StyleMetrics
{
public:
    /// The value of the metric; 0 for a name that is not in the table.
    static int Value(const QString& name);
    /// The table's names in ascending (case-sensitive) order.
    static QStringList Names();
    /// The sheet with every occurrence of each metric name, taken in ascending order of the names,
    /// replaced by its value followed by "px".
    static QString Substitute(QString styleSheet);
    /// The style sheet compiled into the library, substituted; empty when it cannot be read.
    static QString LoadStyleSheet();
};

} // namespace BramoInstaller::Bootstrapper::UI
