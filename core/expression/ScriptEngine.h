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
    /// engine do not see each other; the built-in objects are frozen when the engine is made, and an
    /// evaluation that changes the engine's globals (defines one, replaces a built-in) makes the thread start
    /// again with a new engine. An evaluation that runs longer than the time limit is stopped and fails, and
    /// the same text fails at once from then on. A value the text throws, whatever it is, fails it.
    using Evaluator = bool (*)(const QString& text, const QHash<QString, QVariant>& variables,
                               QVariant* result, QString* error);

    /// The longest an evaluation may run: far more than any condition needs, so that one that never ends
    /// (a broken manifest) cannot hold its run for good.
    static constexpr int TimeLimitSeconds = 10;

    /// The process's evaluator, the same on every call; nothing, with the reason in error, when the engine
    /// cannot be loaded.
    static Evaluator Get(QString* error);
    /// The evaluator of the engine linked into the calling module.
    static bool Evaluate(const QString& text, const QHash<QString, QVariant>& variables, QVariant* result,
                         QString* error);
    /// Stops the evaluations that the linked engine runs on every thread, and makes every later one fail at
    /// once: an interrupted run evaluates nothing more.
    static void InterruptAll();

    /// What the process does before an evaluation that a native call keeps busy past its time limit or an
    /// interrupt (by more than a short grace) ends it: the exit code, 1 after the limit and 2 after an
    /// interrupt, and the reason, which names the condition. The process ends with the code at once after
    /// it, without waiting for the busy thread. Set by the program once, before it evaluates.
    using RunEnd = void (*)(int exitCode, const QString& reason);
    static void SetRunEnd(RunEnd end);
};

} // namespace BramoInstaller::Expression
