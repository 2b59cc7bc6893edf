#pragma once

#include <QList>
#include <QString>

namespace BramoInstaller::Expression {

/// The metavariables a condition mentions, and the text to hand to the engine.
struct DiscoveredVariables
{
    /// Names written as "[name]": the variable with its own value. Discovery order, repeats kept.
    QList<QString> stringNames;
    /// Bare names: the variable as a boolean. Discovery order, repeats kept.
    QList<QString> booleanNames;
    /// The condition with every '[' and ']' turned into a blank.
    QString engineText;
};

/// Finds every identifier ([a-zA-Z_][a-zA-Z0-9_]* standing on its own) and sorts it by its neighbouring
/// characters: between '[' and ']' it is a string variable; touching a quote it belongs to a string literal
/// and is skipped; otherwise it is a boolean variable. Neighbours are only looked at, never taken, so in
/// "a>b" or "a,b" both names are found.
DiscoveredVariables DiscoverVariables(const QString& expression);

} // namespace BramoInstaller::Expression
