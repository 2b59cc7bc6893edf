#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

namespace BramoInstaller::Expression {

/// The JavaScript engine under condition expressions (Qt's QML engine). A program that links the engine
/// evaluates with Evaluate itself; the package manager engine, which evaluates a condition in few of its
/// runs, loads it with a library of its own on the first evaluation instead of at every start.
class ScriptEngine
{
public:
    /// Evaluates the text on the calling thread's engine over the variables; true with the value in result,
    /// false with the reason in error. Each thread keeps one engine between evaluations, destroyed with the
    /// thread. The variables are seen through a scope of the evaluation's own, so evaluations sharing the
    /// engine do not see each other; an evaluation that changes the engine's globals (defines one, replaces a
    /// built-in) makes the thread start again with a new engine.
    using Evaluator = bool (*)(const QString& text, const QHash<QString, QVariant>& variables,
                               QVariant* result, QString* error);

    /// The process's evaluator, the same on every call; nothing, with the reason in error, when the engine
    /// cannot be loaded.
    static Evaluator Get(QString* error);
    /// The evaluator of the engine linked into the calling module.
    static bool Evaluate(const QString& text, const QHash<QString, QVariant>& variables, QVariant* result,
                         QString* error);
};

} // namespace BramoInstaller::Expression
